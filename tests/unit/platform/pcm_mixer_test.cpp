/*
 * Tests the mixing of stereo 16-bit PCM clips held in numbered voice slots, where play starts a
 * voice at once and playAfter arms one to follow another. render fills interleaved frames, and the
 * tests look only at the left channel. One test covers the handoff from a one-shot voice to a
 * looping one inside a single render call. The other covers summing with clipping and when the
 * mixer reports idle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/pcm_mixer.h"

namespace vm {
namespace {

// Samples are interleaved left and right, so a clip of frames frames holds frames * 2 values, all
// equal to value.
ClipPtr constantClip(size_t frames, int16_t value) {
    auto clip = std::make_shared<PcmClip>();
    clip->samples.assign(frames * 2, value);
    return clip;
}

// Renders into an interleaved buffer and keeps the even samples, which are the left channel.
std::vector<int16_t> leftChannel(PcmMixer& m, size_t frames) {
    std::vector<int16_t> out(frames * 2);
    m.render(out.data(), frames);
    std::vector<int16_t> left;
    for (size_t i = 0; i < frames; ++i) left.push_back(out[i * 2]);
    return left;
}

TEST(PcmMixer, ArmedVoiceStartsOnTheFrameAfterTheOtherEnds) {
    PcmMixer m;
    m.play(0, constantClip(3, 1000), false, 1.0f);
    // At gain 0.5 voice 1's 2000 comes out as 1000, the same as voice 0, so the seven frames are
    // three from voice 0 and then four from looping voice 1.
    m.playAfter(1, 0, constantClip(2, 2000), true, 0.5f);
    // An armed voice already counts as playing before it has produced any sample.
    EXPECT_TRUE(m.playing(1));
    // The switch falls inside one block and the loop part repeats.
    EXPECT_EQ(leftChannel(m, 7), (std::vector<int16_t>{1000, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_FALSE(m.playing(0));
    EXPECT_TRUE(m.playing(1));
    m.setGain(1, 1.0f);
    EXPECT_EQ(leftChannel(m, 2), (std::vector<int16_t>{2000, 2000}));
}

TEST(PcmMixer, SumsVoicesWithClippingAndEndsOneShots) {
    PcmMixer m;
    m.play(0, constantClip(2, 30000), false, 1.0f);
    m.play(1, constantClip(4, 10000), false, 1.0f);
    // Two frames sum to 40000 and clip to 32767, then voice 1 plays its last two frames alone,
    // then both have ended and the output is 0.
    EXPECT_EQ(leftChannel(m, 5), (std::vector<int16_t>{32767, 32767, 10000, 10000, 0}));
    EXPECT_TRUE(m.idle());
    m.play(2, constantClip(4, 100), true, 1.0f);
    // Stopping a looping voice ends it just as reaching its end ends a one-shot.
    m.stop(2);
    EXPECT_TRUE(m.idle());
}

}  // namespace
}  // namespace vm

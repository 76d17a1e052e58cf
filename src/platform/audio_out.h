// The sound output a backend offers: a fixed set of voices, each playing one
// decoded clip at a linear gain. Clips are decoded whole beforehand
// (platform/common/audio_decode.h), so playing never waits on a decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vm {

constexpr int kAudioRate = 44100;  // frames per second of every clip and of the mixed output

// A decoded sound: 16-bit stereo frames at kAudioRate, interleaved L R.
struct PcmClip {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
    uint32_t lengthMs() const { return static_cast<uint32_t>(frames() * 1000 / kAudioRate); }
};
using ClipPtr = std::shared_ptr<const PcmClip>;

class AudioOut {
public:
    static constexpr int kVoices = 64;

    virtual ~AudioOut() = default;
    // Plays `clip` on `voice` from its start, replacing what the voice played.
    virtual void play(int voice, ClipPtr clip, bool loop, float gain) = 0;
    // Arms `voice` to start `clip` the moment `after` ends, without a gap.
    virtual void playAfter(int voice, int after, ClipPtr clip, bool loop, float gain) = 0;
    virtual void stop(int voice) = 0;
    virtual void setGain(int voice, float gain) = 0;
    // Playing, or armed to start after another voice.
    virtual bool playing(int voice) = 0;
};

}  // namespace vm

/*
 * Mixes 16-bit stereo clips on a fixed set of voices into a float sum, then rounds and clamps it
 * to 16 bits. A voice's after field chains playback: -1 is active, a voice index means it is armed
 * to start when that voice ends, and -2 marks a follower already mixed ahead in this render.
 * render mixes the active voices and resets -2 to -1 at the end. When a one-shot ends, mixVoice
 * calls startFollowers, which mixes each follower from that frame.
 */
#include "platform/common/pcm_mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm {

void PcmMixer::play(int voice, ClipPtr clip, bool loop, float gain) {
    if (!valid(voice)) return;
    voices_[voice] = Voice{std::move(clip), 0, loop, gain, -1};
}

void PcmMixer::playAfter(int voice, int after, ClipPtr clip, bool loop, float gain) {
    // A voice cannot wait on itself.
    if (!valid(voice) || !valid(after) || voice == after) return;
    // If the leader is already silent, the follower starts at once.
    if (!playing(after)) {
        play(voice, std::move(clip), loop, gain);
        return;
    }
    voices_[voice] = Voice{std::move(clip), 0, loop, gain, after};
}

void PcmMixer::stop(int voice) {
    if (valid(voice)) voices_[voice] = Voice{};
}

void PcmMixer::setGain(int voice, float gain) {
    if (valid(voice)) voices_[voice].gain = gain;
}

bool PcmMixer::playing(int voice) { return valid(voice) && voices_[voice].clip != nullptr; }

bool PcmMixer::idle() const {
    return std::none_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; });
}

// Adds one voice into the float accumulator; ends a one-shot at its last
// frame and starts the voices armed behind it on the very next frame.
void PcmMixer::mixVoice(Voice& v, float* acc, size_t frames) {
    size_t done = 0;
    while (done < frames && v.clip) {
        const PcmClip& clip = *v.clip;
        // The position is clamped to the clip length so n cannot wrap below zero.
        size_t n = std::min(frames - done, clip.frames() - std::min(v.pos, clip.frames()));
        if (acc && v.gain != 0.0f) {
            const int16_t* src = clip.samples.data() + v.pos * 2;
            float* dst = acc + done * 2;
            for (size_t i = 0; i < n * 2; ++i) dst[i] += src[i] * v.gain;
        }
        v.pos += n;
        done += n;
        if (v.pos < clip.frames()) continue;
        // An empty clip is ended even when looping, since looping it would never advance.
        if (v.loop && clip.frames() > 0) {
            v.pos = 0;
            continue;
        }
        v = Voice{};
        // v is always an element of voices_, so its index comes from its address.
        int self = static_cast<int>(&v - voices_.data());
        startFollowers(self, done, acc, frames);
    }
}

void PcmMixer::startFollowers(int ended, size_t atFrame, float* acc, size_t frames) {
    for (Voice& f : voices_) {
        if (!f.clip || f.after != ended) continue;
        f.after = -1;
        // If a 512-frame block's leader ends at frame 300, the follower mixes 212 frames starting
        // at acc + 600.
        mixVoice(f, acc ? acc + atFrame * 2 : nullptr, frames - atFrame);
        // Mixed ahead for this block: it must not be mixed again below.
        f.after = -2;
    }
}

void PcmMixer::render(int16_t* out, size_t frames) {
    std::vector<float>& acc = scratch_;
    // With no output the sum stays empty, and the voices only advance.
    acc.assign(out ? frames * 2 : 0, 0.0f);
    for (Voice& v : voices_) {
        // Armed voices, and followers already mixed ahead this block, are skipped.
        if (!v.clip || v.after != -1) continue;
        mixVoice(v, out ? acc.data() : nullptr, frames);
    }
    for (Voice& v : voices_)
        if (v.after == -2) v.after = -1;
    if (!out) return;
    for (size_t i = 0; i < acc.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(acc[i]), -32768l, 32767l));
}

}  // namespace vm

// A software mixer of decoded clips, advanced by whoever owns the clock: the
// headless backend renders it on the virtual clock.
#pragma once

#include <array>
#include <vector>

#include "platform/audio_out.h"

namespace vm {

class PcmMixer : public AudioOut {
public:
    void play(int voice, ClipPtr clip, bool loop, float gain) override;
    void playAfter(int voice, int after, ClipPtr clip, bool loop, float gain) override;
    void stop(int voice) override;
    void setGain(int voice, float gain) override;
    bool playing(int voice) override;

    // Mixes the next `frames` frames into `out` (interleaved stereo), or only
    // moves the voices on when `out` is null.
    void render(int16_t* out, size_t frames);
    bool idle() const;

private:
    struct Voice {
        ClipPtr clip;
        size_t pos = 0;
        bool loop = false;
        float gain = 1.0f;
        int after = -1;  // armed: starts when that voice ends
    };
    static bool valid(int voice) { return voice >= 0 && voice < kVoices; }
    void mixVoice(Voice& v, float* acc, size_t frames);
    void startFollowers(int ended, size_t atFrame, float* acc, size_t frames);

    std::array<Voice, kVoices> voices_;
    std::vector<float> scratch_;  // the sum of one render, kept to spare an allocation per call
};

}  // namespace vm

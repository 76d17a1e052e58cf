// The real sound output on SDL2_mixer: voice n of AudioOut is mixer channel n.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <mutex>

#include "platform/audio_out.h"

namespace vm {

class SdlAudio : public AudioOut {
public:
    // Opens the audio device; null when there is none.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    void play(int voice, ClipPtr clip, bool loop, float gain) override;
    void playAfter(int voice, int after, ClipPtr clip, bool loop, float gain) override;
    void stop(int voice) override;
    void setGain(int voice, float gain) override;
    bool playing(int voice) override;

private:
    SdlAudio() = default;
    static void channelFinished(int channel);  // runs on the mixer's thread
    static bool valid(int voice) { return voice >= 0 && voice < kVoices; }
    void load(int voice, ClipPtr clip);
    void disarm(int voice);
    bool takeArmed(int voice);

    struct Slot {
        ClipPtr clip;
        Mix_Chunk* chunk = nullptr;
    };
    // A voice waiting for another to end; guarded by armedLock_, which is
    // never held while calling into the mixer.
    struct Armed {
        int after = -1;
        int loops = 0;
    };
    std::array<Slot, kVoices> slots_;
    std::array<Armed, kVoices> armed_;
    std::mutex armedLock_;
};

}  // namespace vm

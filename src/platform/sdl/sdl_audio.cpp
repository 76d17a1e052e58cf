/*
 * Plays clips on SDL2_mixer channels, one channel per voice, and starts a voice queued with
 * playAfter when the channel it waits for ends. Each Slot owns the clip whose samples its chunk
 * borrows. armed_ records which voice waits for which, under armedLock_, because channelFinished
 * runs on the mixer's thread. The callback reaches the single open instance through gOpenAudio,
 * which open sets and the destructor clears.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vm {

namespace {

// SDL2_mixer's channel-end callback carries no user data.
SdlAudio* gOpenAudio = nullptr;

// Gain is clamped to 0..1 and then scaled, so 0.5 gives lround(64) = 64 out of MIX_MAX_VOLUME's
// 128.
int mixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "velmora: no sound (%s)\n", SDL_GetError());
        return nullptr;
    }
    // Stereo, 16-bit little-endian, with a 1024-sample buffer; on failure the audio subsystem is
    // released again.
    if (Mix_OpenAudio(kAudioRate, AUDIO_S16LSB, 2, 1024) != 0) {
        std::fprintf(stderr, "velmora: no sound (%s)\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    std::unique_ptr<SdlAudio> audio(new SdlAudio);
    gOpenAudio = audio.get();
    Mix_ChannelFinished(channelFinished);
    return audio;
}

SdlAudio::~SdlAudio() {
    // The callback is removed first so that halting every channel cannot start armed voices during
    // teardown.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (Slot& s : slots_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpenAudio = nullptr;
}

void SdlAudio::channelFinished(int channel) {
    SdlAudio* self = gOpenAudio;
    if (!self) return;
    // Every voice armed on this channel starts. The lock is dropped before Mix_PlayChannel, as the
    // rule on Armed requires.
    for (int v = 0; v < kVoices; ++v) {
        int loops = 0;
        {
            std::lock_guard lock(self->armedLock_);
            if (self->armed_[v].after != channel) continue;
            loops = self->armed_[v].loops;
            self->armed_[v] = Armed{};
        }
        Mix_PlayChannel(v, self->slots_[v].chunk, loops);
    }
}

// Stops the voice and whatever waits for it, then gives it the new clip.
void SdlAudio::load(int voice, ClipPtr clip) {
    // Clears both what this voice waits for and any voice waiting on it, before the halt, so that
    // the halt's finished callback starts nothing.
    disarm(voice);
    {
        std::lock_guard lock(armedLock_);
        for (Armed& a : armed_)
            if (a.after == voice) a = Armed{};
    }
    Mix_HaltChannel(voice);
    Slot& s = slots_[voice];
    if (s.chunk) Mix_FreeChunk(s.chunk);
    s.chunk = nullptr;
    s.clip = std::move(clip);
    if (!s.clip || s.clip->samples.empty()) return;
    // The chunk borrows the clip's samples; the slot keeps the clip alive.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(s.clip->samples.data()));
    s.chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(s.clip->samples.size() * sizeof(int16_t)));
}

void SdlAudio::disarm(int voice) {
    std::lock_guard lock(armedLock_);
    armed_[voice] = Armed{};
}

bool SdlAudio::takeArmed(int voice) {
    std::lock_guard lock(armedLock_);
    if (armed_[voice].after < 0) return false;
    armed_[voice] = Armed{};
    return true;
}

void SdlAudio::play(int voice, ClipPtr clip, bool loop, float gain) {
    if (!valid(voice)) return;
    load(voice, std::move(clip));
    if (!slots_[voice].chunk) return;
    Mix_Volume(voice, mixVolume(gain));
    Mix_PlayChannel(voice, slots_[voice].chunk, loop ? -1 : 0);
}

void SdlAudio::playAfter(int voice, int after, ClipPtr clip, bool loop, float gain) {
    if (!valid(voice) || !valid(after) || voice == after) return;
    load(voice, std::move(clip));
    if (!slots_[voice].chunk) return;
    Mix_Volume(voice, mixVolume(gain));
    {
        std::lock_guard lock(armedLock_);
        armed_[voice] = Armed{after, loop ? -1 : 0};
    }
    // `after` may have ended before the voice was armed: then start it now.
    if (!Mix_Playing(after) && takeArmed(voice)) Mix_PlayChannel(voice, slots_[voice].chunk, loop ? -1 : 0);
}

void SdlAudio::stop(int voice) {
    if (valid(voice)) load(voice, nullptr);
}

void SdlAudio::setGain(int voice, float gain) {
    if (valid(voice)) Mix_Volume(voice, mixVolume(gain));
}

bool SdlAudio::playing(int voice) {
    if (!valid(voice)) return false;
    if (Mix_Playing(voice)) return true;
    std::lock_guard lock(armedLock_);
    // A voice still armed counts as playing even though its channel is silent.
    return armed_[voice].after >= 0;
}

}  // namespace vm

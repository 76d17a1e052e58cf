// State of the sound subsystem, one member of Engine: the 52 channels, the
// wave, MIDI, CD and music outputs, volumes and fades. Every output plays on
// its own voice of the platform's AudioOut (see SoundVoice).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_out.h"
#include "platform/platform.h"
#include "sound/sound_output.h"

namespace vm {

// Voices of AudioOut: channels 0-51 use their own number.
enum SoundVoice : int {
    kWaveVoice = 52,
    kMidiVoice = 53,
    kCdVoice = 54,
    kMusicVoice = 55,
    kVideoVoice = 56,
};

struct SoundChannel {
    std::string name;  // the file loaded, as the script named it
    ClipPtr clip;
    bool loop = false;
    bool playing = false;      // started and not yet released
    int attenuationOverride = -1;  // `chvol` until the next play; -1: none
};

// One of the single-file outputs (wave, MIDI, CD track, music).
struct SoundSlot {
    std::string name;  // kept for saving (the CD track as its number)
    bool loop = false;
    bool playing = false;
};

class VideoDecoder;

// The movie that plays (one at a time).
struct MovieState {
    MovieState();
    ~MovieState();
    MovieState(MovieState&&) noexcept;
    MovieState& operator=(MovieState&&) noexcept;

    std::unique_ptr<VideoDecoder> decoder;  // null: no movie plays
    std::string name;      // as the script named it
    std::string tempPath;  // a file taken out of an archive, deleted at the end
    Rect rect;
    bool loop = false, clickStops = false, async = false;
    uint32_t startMs = 0;
};

struct SoundState {
    static constexpr int kChannels = 52;

    // What the text waits and the scene ask of sound (connectSound installs ours).
    std::unique_ptr<SoundOutput> output = std::make_unique<SoundOutput>();
    static constexpr int kMaxPlugins = 50;

    std::array<SoundChannel, kChannels> channels;

    // Attenuations, 100 - volume.
    int voiceAttenuation = 0;
    int effectAttenuation = 0;
    int musicAttenuation = 0;         // the script's nominal value
    int musicAttenuationNow = 0;      // moved by fades and ducking

    SoundSlot wave;
    bool waveIsVoice = false;  // the "v" form: a click stops it
    SoundSlot midi;
    SoundSlot cd;
    int cdTrack = -1;
    SoundSlot music;
    bool musicIsVoice = false;  // the "mv" form: voice volume, no ducking
    bool musicSave = false;
    uint32_t musicFadeOutMs = 0, musicFadeInMs = 0, cdFadeOutMs = 0;
    bool fading = false;

    int loopBgmState = 0;  // 0 idle, 1 intro playing, 2 loop playing
    std::string loopBgmIntro, loopBgmLoop;

    bool duckMusic = false;  // `bgmdownmode`
    uint32_t lastDuckStep = 0;

    // The CD output's volume in mixer units (0-65535), and the one
    // `setcdrestorevol` remembers (-1: none).
    int cdVolume = 65535;
    int cdRestoreVolume = -1;

    MovieState movie;

    bool outputOpened = false;  // the platform's output was asked for (it opens then)
    bool soundOn = true;  // the menu's sound switch
    std::vector<std::string> plugins;  // `soundpressplgin` entries "dll|ext", lower-cased
};

}  // namespace vm

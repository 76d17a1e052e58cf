#include "sound/outputs.h"

#include <algorithm>
#include <cstdio>

#include "engine.h"
#include "platform/common/game_path.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "sound/playback.h"

namespace vm {

namespace {

constexpr int kMaxCdVolume = 65535;
constexpr int kMaxTracks = 99;

float cdGain(const Engine& e) { return static_cast<float>(e.sound.cdVolume) / kMaxCdVolume; }

// A CD track is a file of the game folder: cd/trackNN with one of these
// extensions ("cd\track02.ogg").
std::string cdTrackName(const Engine& e, int track) {
    char base[32];
    std::snprintf(base, sizeof base, "cd\\track%02d.", track);
    for (const char* ext : {"ogg", "mp3", "wav", "flac"}) {
        std::string name = std::string(base) + ext;
        if (gameFileExists(e.gameDir, name)) return name;
    }
    return {};
}

// The last track of the "disc": the highest track number with a file.
int lastCdTrack(const Engine& e) {
    for (int n = kMaxTracks; n >= 1; --n)
        if (!cdTrackName(e, n).empty()) return n;
    return 0;
}

// The file of a track; a track past the last plays the last, as on a disc.
// Empty for a track without its file: silent, as a game whose CD is not in
// the drive.
std::string resolveCdTrack(const Engine& e, int& track) {
    if (track <= 0) return {};
    std::string name = cdTrackName(e, track);
    if (!name.empty()) return name;
    const int last = lastCdTrack(e);
    if (last == 0 || track < last) return {};
    track = last;
    return cdTrackName(e, track);
}

void playCdTrack(Engine& e, int track, bool loop) {
    SoundState& s = e.sound;
    if (track == 0) {
        stopCd(e, true);
        return;
    }
    const std::string name = resolveCdTrack(e, track);
    if (!name.empty() && track == s.cdTrack && voiceSounds(e, kCdVoice)) return;
    stopCd(e, true);
    if (name.empty()) return;
    ClipPtr clip = loadSound(e, name);
    if (!clip) return;
    s.cdTrack = track;
    s.cd = SoundSlot{std::to_string(track), loop, true};
    e.platform.transcript(std::string("sound: cd ") + (loop ? "play " : "once ") + std::to_string(track));
    playVoiceClip(e, kCdVoice, clip, loop, cdGain(e));
}

// Stops one of the single-file outputs; the transcript tells when it had a file.
void stopSlot(Engine& e, SoundSlot& slot, int voice, const char* what) {
    if (!slot.name.empty()) e.platform.transcript(std::string("sound: ") + what + " stop");
    stopVoice(e, voice);
    slot = SoundSlot{};
}

// Lowers the CD volume to nothing in 99 steps over the fade time, stops,
// then gives the volume back for the next track.
void fadeOutCd(Engine& e) {
    SoundState& s = e.sound;
    const int start = s.cdVolume;
    const uint32_t step = s.cdFadeOutMs / 100;
    for (int n = 99; n >= 1 && !e.shell.exitFlag; --n) {
        s.cdVolume = start * n / 100;
        setVoiceGain(e, kCdVoice, cdGain(e));
        const uint32_t until = e.platform.now() + step;
        while (static_cast<int32_t>(e.platform.now() - until) < 0 && !e.shell.exitFlag) pumpMessage(e);
    }
    stopVoice(e, kCdVoice);
    s.cdVolume = start;
}

}  // namespace

void playWave(Engine& e, const std::string& name, bool loop, bool voice) {
    SoundState& s = e.sound;
    if (name.empty()) {
        stopWave(e);
        return;
    }
    ClipPtr clip = loadSound(e, name);
    stopVoice(e, kWaveVoice);
    s.wave = SoundSlot{};
    if (!clip) return;
    s.wave = SoundSlot{name, loop, true};
    s.waveIsVoice = voice;
    e.transcript(loop ? "sound: wave loop " : "sound: wave play ", name);
    playVoiceClip(e, kWaveVoice, clip, loop, 1.0f);
}

void stopWave(Engine& e) {
    stopSlot(e, e.sound.wave, kWaveVoice, "wave");
    e.sound.waveIsVoice = false;
}

void playMidiOrCd(Engine& e, const std::string& arg, bool loop) {
    if (!arg.empty() && arg[0] == '*') {
        playCdTrack(e, std::atoi(arg.c_str() + 1), loop);
        return;
    }
    SoundState& s = e.sound;
    stopMidi(e);
    if (arg.empty()) return;
    ClipPtr clip = loadSound(e, arg);
    if (!clip) return;
    s.midi = SoundSlot{arg, loop, true};
    e.transcript(loop ? "sound: midi play " : "sound: midi once ", arg);
    playVoiceClip(e, kMidiVoice, clip, loop, 1.0f);
}

void stopMidi(Engine& e) { stopSlot(e, e.sound.midi, kMidiVoice, "midi"); }

void stopCd(Engine& e, bool fade) {
    SoundState& s = e.sound;
    if (s.cdTrack < 0) return;
    e.platform.transcript("sound: cd stop");
    if (fade && s.cdFadeOutMs > 0 && voiceSounds(e, kCdVoice)) {
        fadeOutCd(e);
    } else {
        stopVoice(e, kCdVoice);
    }
    s.cd = SoundSlot{};
    s.cdTrack = -1;
}

void setCdVolume(Engine& e, int volume) {
    e.sound.cdVolume = std::clamp(volume, 0, kMaxCdVolume);
    setVoiceGain(e, kCdVoice, cdGain(e));
}

void outputsTick(Engine& e) {
    SoundState& s = e.sound;
    if (s.wave.playing && !voiceSounds(e, kWaveVoice)) s.wave.playing = false;
    if (s.midi.playing && !voiceSounds(e, kMidiVoice)) s.midi.playing = false;
    if (s.cd.playing && !voiceSounds(e, kCdVoice)) s.cd.playing = false;
}

bool voicePlaying(Engine& e) {
    return isChannelPlaying(e, 0) || (e.sound.waveIsVoice && voiceSounds(e, kWaveVoice));
}

void stopClickedVoice(Engine& e) {
    if (e.sound.waveIsVoice && voiceSounds(e, kWaveVoice)) stopWave(e);
}

void playSystemSound(Engine& e, const std::string& file) {
    if (effectsSuppressed(e)) return;
    playWave(e, file, false, false);
}

}  // namespace vm


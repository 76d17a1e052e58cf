// Commands of the sound subsystem, and the operations it offers the others.
#include <algorithm>

#include "engine.h"
#include "platform/common/ascii.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "sound/outputs.h"
#include "sound/sound.h"
#include "sound/playback.h"
#include "sound/video.h"

namespace vm {

namespace {

// --- channels -----------------------------------------------------------------

struct ChannelFile {
    int channel = 0;
    std::string name;
};

// Reads "channel, name" as an int expression, a comma and a string expression, before any check,
// so the reader always moves past both arguments even when the command then plays nothing.
ChannelFile readChannelFile(Engine& e) {
    ChannelFile cf;
    cf.channel = e.reader.intExpr();
    e.reader.expectComma();
    cf.name = e.reader.strExpr();
    return cf;
}

// Suppression (sound switched off, or skip mode without `modeWaveDemo`) is checked only after the
// arguments are read, so the script stays in step.
void dwaveCommand(Engine& e, bool loop) {
    ChannelFile cf = readChannelFile(e);
    if (effectsSuppressed(e)) return;
    playChannelFile(e, cf.channel, cf.name, loop);
}

void cmd_dwave(Engine& e) { dwaveCommand(e, false); }
void cmd_dwaveloop(Engine& e) { dwaveCommand(e, true); }

// Unlike `dwave`, this is never skipped while effects are suppressed.
void cmd_dwaveload(Engine& e) {
    ChannelFile cf = readChannelFile(e);
    playChannelFile(e, cf.channel, cf.name, false, true);
}

// As with `dwave`, the channel is read first and only then is the suppression checked.
void dwaveplayCommand(Engine& e, bool loop) {
    int channel = e.reader.intExpr();
    if (effectsSuppressed(e)) return;
    playLoadedChannel(e, channel, loop);
}

void cmd_dwaveplay(Engine& e) { dwaveplayCommand(e, false); }
void cmd_dwaveplayloop(Engine& e) { dwaveplayCommand(e, true); }
void cmd_dwavestop(Engine& e) { releaseChannel(e, e.reader.intExpr(), true); }

void cmd_chvol(Engine& e) {
    int channel = e.reader.intExpr();
    e.reader.expectComma();
    int volume = e.reader.intExpr();
    // Both arguments are already read, so an out-of-range channel just ends the command.
    if (channel < 0 || channel >= SoundState::kChannels) return;
    // A volume of -1 frees the channel instead of setting a level.
    if (volume == -1) {
        releaseChannel(e, channel, true);
        return;
    }
    SoundChannel& ch = e.sound.channels[channel];
    // Volume 70 gives an override of 30, and `gainOf(30)` = 10^(-25*30/2000) = 10^-0.375, about
    // 0.42; volume 0 gives 100, which `gainOf` turns into silence.
    ch.attenuationOverride = 100 - volume;
    // Only a channel that plays is changed at once; otherwise the override only stays in the
    // channel.
    if (ch.playing) setVoiceGain(e, channel, gainOf(ch.attenuationOverride));
}

// --- the wave output, MIDI and CD ---------------------------------------------

void waveCommand(Engine& e, bool loop) {
    std::string name = e.reader.strExpr();
    if (effectsSuppressed(e)) return;
    // The last argument is false here, where the "v" shortcut passes true.
    playWave(e, name, loop, false);
}

void cmd_wave(Engine& e) { waveCommand(e, false); }
void cmd_waveloop(Engine& e) { waveCommand(e, true); }
void cmd_wavestop(Engine& e) { stopWave(e); }
void cmd_play(Engine& e) { playMidiOrCd(e, e.reader.strExpr(), true); }
// `play` passes true and `playonce` passes false; nothing else tells the two apart.
void cmd_playonce(Engine& e) { playMidiOrCd(e, e.reader.strExpr(), false); }

void cmd_playstop(Engine& e) {
    stopCd(e, true);
    stopMidi(e);
}

// Stops CD, MIDI, the wave output and the music, but leaves the `dwave` channels playing.
void cmd_stop(Engine& e) {
    cmd_playstop(e);
    stopWave(e);
    stopMusic(e, true);
}

// A negative time is clamped to 0, so -5 gives no fade.
void cmd_cdfadeout(Engine& e) { e.sound.cdFadeOutMs = static_cast<uint32_t>(std::max(e.reader.intExpr(), 0)); }

void cmd_setcdvol(Engine& e) { setCdVolume(e, e.reader.intExpr()); }
// Negatives clamp to 0 here, so only `resetcdrestorevol` can set the -1 that makes `restorecdvol`
// do nothing.
void cmd_setcdrestorevol(Engine& e) { e.sound.cdRestoreVolume = std::max(e.reader.intExpr(), 0); }
void cmd_resetcdrestorevol(Engine& e) { e.sound.cdRestoreVolume = -1; }

void cmd_restorecdvol(Engine& e) {
    if (e.sound.cdRestoreVolume >= 0) setCdVolume(e, e.sound.cdRestoreVolume);
}

// --- music --------------------------------------------------------------------

void musicCommand(Engine& e, bool loop, bool save) { startMusic(e, e.reader.strExpr(), MusicStart{loop, save, false}); }

// The flags are loop then save: `mp3`/`bgmonce` do neither, `mp3save`/`bgmsave` only save, and
// `mp3loop`/`bgm` do both.
void cmd_mp3(Engine& e) { musicCommand(e, false, false); }
void cmd_mp3save(Engine& e) { musicCommand(e, false, true); }
void cmd_mp3loop(Engine& e) { musicCommand(e, true, true); }
void cmd_mp3stop(Engine& e) { stopMusic(e, true); }

uint32_t readFadeMs(Engine& e) { return static_cast<uint32_t>(std::max(e.reader.intExpr(), 0)); }
void cmd_mp3fadein(Engine& e) { e.sound.musicFadeInMs = readFadeMs(e); }
void cmd_mp3fadeout(Engine& e) { e.sound.musicFadeOutMs = readFadeMs(e); }

void cmd_loopbgm(Engine& e) {
    std::string intro = e.reader.strExpr();
    std::string loop;
    // The loop part is optional; without a second name `startLoopBgm` gets an empty string.
    if (e.reader.commaFollows()) {
        e.reader.expectComma();
        loop = e.reader.strExpr();
    }
    startLoopBgm(e, intro, loop);
}

void cmd_loopbgmstop(Engine& e) { stopLoopBgm(e, true); }
// Any nonzero value turns ducking on.
void cmd_bgmdownmode(Engine& e) { e.sound.duckMusic = e.reader.intExpr() != 0; }

// --- volumes ------------------------------------------------------------------

void cmd_voicevol(Engine& e) { setVoiceVolume(e, readAttenuation(e)); }
// `readAttenuation` raises a script error outside 0-100 and returns 100 minus the volume.
void cmd_sevol(Engine& e) { setEffectVolume(e, readAttenuation(e)); }
void cmd_mp3vol(Engine& e) { setMusicVolume(e, readAttenuation(e)); }

// The first argument must be an integer variable, and the error text is built from the command's
// own name.
void storeVolume(Engine& e, const char* command, int value) {
    int var = e.reader.intVarTarget(sj("構文エラー"), command + sj("の第一引数は数字変数です。"));
    e.vars.setInt(var, value);
}

// Stored attenuations are turned back into volumes: an attenuation of 30 is reported as 70.
// `getbgmvol` and `getmp3vol` report the same value, and `getcdvol` stores the CD volume as it is.
void cmd_getvoicevol(Engine& e) { storeVolume(e, "getvoicevol", 100 - e.sound.voiceAttenuation); }
void cmd_getsevol(Engine& e) { storeVolume(e, "getsevol", 100 - e.sound.effectAttenuation); }
void cmd_getmp3vol(Engine& e) { storeVolume(e, "getmp3vol", 100 - e.sound.musicAttenuation); }
void cmd_getbgmvol(Engine& e) { storeVolume(e, "getbgmvol", 100 - e.sound.musicAttenuation); }
void cmd_getcdvol(Engine& e) { storeVolume(e, "getcdvol", e.sound.cdVolume); }

// --- set-up -------------------------------------------------------------------

void cmd_dsound(Engine& e) { audioOut(e); }
// Reads no argument and does nothing.
void cmd_voltest(Engine&) {}

void cmd_soundpressplgin(Engine& e) {
    // The entry is lowered whole, so "Lib.dll|OGG" is kept as "lib.dll|ogg". The extension after
    // '|' then matches `extensionOf`'s lower-case extension, so a file "a.Ogg" finds it.
    std::string entry = lowerAsciiBytes(e.reader.strExpr());
    // Entries past `kMaxPlugins` are dropped without an error.
    if (e.sound.plugins.size() < SoundState::kMaxPlugins) e.sound.plugins.push_back(std::move(entry));
}

// Aliases share one handler (`bgm` and `mp3loop`, `bgmonce` and `mp3`), and the `def...` volume
// forms run the same handler but are marked `Phase::DefineOnly`.
const CommandSpec kCommands[] = {
    {"wave", cmd_wave}, {"waveloop", cmd_waveloop}, {"wavestop", cmd_wavestop},
    {"dwave", cmd_dwave}, {"dwaveload", cmd_dwaveload}, {"dwaveplay", cmd_dwaveplay},
    {"dwaveplayloop", cmd_dwaveplayloop}, {"dwaveloop", cmd_dwaveloop}, {"dwavestop", cmd_dwavestop},
    {"mp3", cmd_mp3}, {"bgmonce", cmd_mp3}, {"mp3save", cmd_mp3save}, {"bgmsave", cmd_mp3save},
    {"mp3loop", cmd_mp3loop}, {"bgm", cmd_mp3loop}, {"mp3stop", cmd_mp3stop}, {"bgmstop", cmd_mp3stop},
    {"mp3fadein", cmd_mp3fadein}, {"bgmfadein", cmd_mp3fadein},
    {"mp3fadeout", cmd_mp3fadeout}, {"bgmfadeout", cmd_mp3fadeout},
    {"mp3vol", cmd_mp3vol}, {"bgmvol", cmd_mp3vol}, {"defmp3vol", cmd_mp3vol, Phase::DefineOnly}, {"defbgmvol", cmd_mp3vol, Phase::DefineOnly},
    {"getmp3vol", cmd_getmp3vol}, {"getbgmvol", cmd_getbgmvol},
    {"loopbgm", cmd_loopbgm}, {"loopbgmstop", cmd_loopbgmstop},
    {"play", cmd_play}, {"playonce", cmd_playonce}, {"playstop", cmd_playstop}, {"stop", cmd_stop},
    {"chvol", cmd_chvol}, {"voicevol", cmd_voicevol}, {"defvoicevol", cmd_voicevol, Phase::DefineOnly},
    {"sevol", cmd_sevol}, {"defsevol", cmd_sevol, Phase::DefineOnly}, {"getvoicevol", cmd_getvoicevol}, {"getsevol", cmd_getsevol},
    {"bgmdownmode", cmd_bgmdownmode}, {"dsound", cmd_dsound, Phase::DefineOnly}, {"soundpressplgin", cmd_soundpressplgin, Phase::DefineOnly},
    {"cdfadeout", cmd_cdfadeout}, {"getcdvol", cmd_getcdvol}, {"setcdvol", cmd_setcdvol},
    {"setcdrestorevol", cmd_setcdrestorevol}, {"resetcdrestorevol", cmd_resetcdrestorevol},
    {"restorecdvol", cmd_restorecdvol}, {"voltest", cmd_voltest},
    {"mpegplay", cmd_mpegplay}, {"mpegplay2", cmd_mpegplay2}, {"movie", cmd_movie}, {"avi", cmd_avi},
    {"swf", cmd_swf},
};

}  // namespace

std::span<const CommandSpec> soundCommands() { return kCommands; }

// Any command name starting with "dv", "mv" or "v" is taken as a voice. It returns true even when
// effects are suppressed, so the command counts as handled while nothing plays.
bool playVoiceShortcut(Engine& e, std::string_view command) {
    // The prefix is cut off the command name: "dv0123" with prefix 2 gives "voice\0123.wav", and
    // "v12" with prefix 1 gives "voice\12.wav".
    auto file = [&](size_t prefix, const char* ext) {
        return "voice\\" + std::string(command.substr(prefix)) + ext;
    };
    if (command.starts_with("dv")) {
        if (!effectsSuppressed(e)) playChannelFile(e, 0, file(2, ".wav"), false);
    } else if (command.starts_with("mv")) {
        // An "mv" voice goes to the music slot with its third start flag set, so it plays at the
        // voice volume that `setVoiceVolume` applies.
        if (!effectsSuppressed(e)) startMusic(e, file(2, ".mp3"), MusicStart{false, false, true});
    } else if (command.starts_with("v")) {
        if (!effectsSuppressed(e)) playWave(e, file(1, ".wav"), false, true);
    } else {
        return false;
    }
    return true;
}

namespace {

// What the text waits and the scene's sprites ask of sound.
class SoundSubsystemOutput : public SoundOutput {
public:
    // Each call is forwarded to the subsystem's own free function, so the waits and the scene
    // never touch the channels directly.
    void play(Engine& e, int channel, const std::string& file) override { playChannelSound(e, channel, file); }
    void playVoice(Engine& e, const std::string& file) override { playSystemSound(e, file); }
    bool voicePlaying(Engine& e) override { return vm::voicePlaying(e); }
};

}  // namespace

// Until this runs, `SoundState` holds the base `SoundOutput`, which plays nothing and reports no
// voice.
void connectSound(Engine& e) { e.sound.output = std::make_unique<SoundSubsystemOutput>(); }

// Ended one-shots are freed before the outputs, music and video take their turns.
void soundTimerTick(Engine& e) {
    releaseEndedChannels(e);
    outputsTick(e);
    musicTick(e);
    videoTick(e);
}

void stopAllSound(Engine& e) {
    SoundState& s = e.sound;
    // The movie is stopped first, so its voice, decoder and temporary file go before the voices
    // are stopped.
    stopMovie(e);
    // Each voice goes through `stopVoice`, which does nothing unless the device was opened and
    // that voice plays.
    for (int v = 0; v < AudioOut::kVoices; ++v) stopVoice(e, v);
    for (SoundChannel& ch : s.channels) ch = SoundChannel{};
    s.wave = s.midi = s.cd = s.music = SoundSlot{};
    s.waveIsVoice = s.musicIsVoice = false;
    s.cdTrack = -1;
    s.loopBgmState = 0;
    s.loopBgmIntro.clear();
    s.loopBgmLoop.clear();
    // The current music attenuation goes back to the nominal one, dropping any ducking.
    s.musicAttenuationNow = s.musicAttenuation;
}

}  // namespace vm

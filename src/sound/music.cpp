/*
 * Controls the music slot on kMusicVoice and `loopbgm` on channels 50 and 51, which share
 * musicAttenuationNow as their current level against the nominal musicAttenuation. The start calls
 * stop what came before with a fade-out, load, play, and may fade in; fades block while pumping
 * messages. musicTick marks ended one-shot music, moves `loopbgm` to state 2 once its intro voice
 * falls silent, and ducks in 8 ms steps. Level changes reach the voices through applyMusicLevel.
 */
#include "sound/music.h"

#include <algorithm>
#include <cstdlib>

#include "engine.h"
#include "shell/shell.h"
#include "sound/channels.h"
#include "sound/sound.h"
#include "sound/playback.h"
#include "sound/video.h"

namespace vm {

namespace {

constexpr uint32_t kDuckStepMs = 8;

int musicAttenuationFor(const Engine& e) {
    return e.sound.musicIsVoice ? e.sound.voiceAttenuation : e.sound.musicAttenuationNow;
}

// Moves the current music attenuation to `target` in `ms` (an eighth of it
// while skipping), one step at a time as the clock passes; the script waits.
void fadeMusicTo(Engine& e, int target, uint32_t ms) {
    SoundState& s = e.sound;
    // Zero time or no distance jumps straight to the target.
    if (skipping(e)) ms /= 8;
    const int start = s.musicAttenuationNow, range = std::abs(target - start);
    if (ms == 0 || range == 0) {
        s.musicAttenuationNow = target;
        applyMusicLevel(e);
        return;
    }
    s.fading = true;
    const uint32_t t0 = e.platform.now();
    while (true) {
        uint32_t elapsed = e.platform.now() - t0;
        // Steps grow in proportion to elapsed time, capped at range. For start 20, target 100 and
        // 800 ms, 400 ms elapsed gives 40 steps, that is 60.
        int steps = static_cast<int>(std::min<uint64_t>(range, static_cast<uint64_t>(elapsed) * range / ms));
        s.musicAttenuationNow = start + (target > start ? steps : -steps);
        applyMusicLevel(e);
        // The exit flag ends the fade at the level reached.
        if (steps == range || e.shell.exitFlag) break;
        pumpMessage(e);
    }
    // While fading is set, duckMusic leaves the level alone.
    s.fading = false;
}

bool musicActive(const Engine& e) { return e.sound.music.playing || e.sound.loopBgmState != 0; }

// One ducking step of 2 towards half the nominal volume while a voice plays
// on channel 0, back towards the nominal volume when it is over.
bool duckStep(Engine& e) {
    SoundState& s = e.sound;
    const int nominal = 100 - s.musicAttenuation;
    int volume = 100 - s.musicAttenuationNow;
    if (isChannelPlaying(e, 0)) {
        // Ducking stops at half the nominal volume: nominal 80 goes 80, 78, … down to 40.
        if (volume * 2 <= nominal) return false;
        volume -= 2;
        // This applies only to tiny nominal volumes: nominal 3 with volume 2 drops to 0 and is
        // raised to 1.
        if (volume * 4 < nominal) volume = nominal / 2;
    } else {
        // Returns false once back at the nominal level, so nothing is applied.
        if (s.musicAttenuationNow == s.musicAttenuation) return false;
        volume = std::min(volume + 2, nominal);
    }
    s.musicAttenuationNow = 100 - volume;
    return true;
}

void duckMusic(Engine& e) {
    SoundState& s = e.sound;
    const uint32_t now = e.platform.now();
    if (!s.duckMusic || s.fading || !musicActive(e) || videoBusy(e)) {
        // The step clock follows real time while ducking is idle, so no backlog of steps piles up.
        s.lastDuckStep = now;
        return;
    }
    bool changed = false;
    // One step per 8 ms elapsed: after 20 ms, two steps run and 4 ms carry over.
    while (now - s.lastDuckStep >= kDuckStepMs) {
        s.lastDuckStep += kDuckStepMs;
        changed |= duckStep(e);
    }
    if (changed) applyMusicLevel(e);
}

void switchLoopBgm(Engine& e) {
    SoundState& s = e.sound;
    // State 1 means the intro is playing.
    if (s.loopBgmState != 1 || voiceSounds(e, 50)) return;
    // The mixer has started the loop part the moment the intro ended.
    s.channels[50] = SoundChannel{};
    s.loopBgmState = 2;
}

}  // namespace

void applyMusicLevel(Engine& e, bool musicSlot) {
    SoundState& s = e.sound;
    // The "mv" form keeps the voice volume; channels 50 and 51 use the current music level.
    if (musicSlot && s.music.playing) setVoiceGain(e, kMusicVoice, gainOf(musicAttenuationFor(e)));
    for (int c : {50, 51})
        if (s.channels[c].playing) setVoiceGain(e, c, gainOf(s.musicAttenuationNow));
}

void stopMusic(Engine& e, bool fade) {
    SoundState& s = e.sound;
    if (!s.music.name.empty()) e.platform.transcript("sound: music stop");
    if (fade && s.music.playing && !s.musicIsVoice && s.musicFadeOutMs > 0) fadeMusicTo(e, 100, s.musicFadeOutMs);
    stopVoice(e, kMusicVoice);
    s.music = SoundSlot{};
    s.musicIsVoice = false;
    // The level returns to nominal, so the next music starts neither ducked nor faded.
    s.musicAttenuationNow = s.musicAttenuation;
    applyMusicLevel(e);
}

void startMusic(Engine& e, const std::string& name, MusicStart how) {
    SoundState& s = e.sound;
    // The old music is faded out even when the new name is empty.
    stopMusic(e, true);
    if (name.empty()) return;
    ClipPtr clip = loadSound(e, name);
    if (!clip) return;
    s.music = SoundSlot{name, how.loop, true};
    s.musicSave = how.save;
    s.musicIsVoice = how.voice;
    e.transcript(how.loop ? "sound: music loop " : "sound: music play ", name);
    const bool fadeIn = !how.voice && s.musicFadeInMs > 0;
    // A fade-in starts at silence and blocks until it reaches the nominal level.
    if (fadeIn) s.musicAttenuationNow = 100;
    playVoiceClip(e, kMusicVoice, clip, how.loop, gainOf(musicAttenuationFor(e)));
    if (fadeIn) fadeMusicTo(e, s.musicAttenuation, s.musicFadeInMs);
}

void stopLoopBgm(Engine& e, bool fade) {
    SoundState& s = e.sound;
    if (s.loopBgmState == 0) return;
    e.platform.transcript("sound: loopbgm stop");
    // The fade moves the shared level, so a non-voice music slot that is playing fades too.
    if (fade && s.musicFadeOutMs > 0) fadeMusicTo(e, 100, s.musicFadeOutMs);
    releaseChannel(e, 50, false);
    releaseChannel(e, 51, false);
    s.loopBgmState = 0;
    s.loopBgmIntro.clear();
    s.loopBgmLoop.clear();
    s.musicAttenuationNow = s.musicAttenuation;
    applyMusicLevel(e);
}

void startLoopBgm(Engine& e, const std::string& intro, const std::string& loop) {
    SoundState& s = e.sound;
    stopLoopBgm(e, true);
    if (intro.empty()) return;
    ClipPtr introClip = loadSound(e, intro);
    ClipPtr loopClip = loadSound(e, loop);
    // If either file fails, nothing plays and the state stays 0.
    if (!introClip || !loopClip) return;
    s.loopBgmIntro = intro;
    s.loopBgmLoop = loop;
    s.channels[50] = SoundChannel{intro, introClip, false, true, -1};
    s.channels[51] = SoundChannel{loop, loopClip, true, true, -1};
    e.transcript("sound: loopbgm ", intro + " " + loop);
    const float gain = gainOf(s.musicAttenuationNow);
    playVoiceClip(e, 50, introClip, false, gain);
    // The loop is queued to follow voice 50 only when an output exists, but the state becomes 1
    // either way.
    if (AudioOut* out = audioOut(e)) out->playAfter(51, 50, loopClip, true, gain);
    s.loopBgmState = 1;
}

void musicTick(Engine& e) {
    SoundState& s = e.sound;
    // Looping music is never marked ended here.
    if (s.music.playing && !s.music.loop && !voiceSounds(e, kMusicVoice)) s.music.playing = false;
    switchLoopBgm(e);
    duckMusic(e);
}

}  // namespace vm

#include "persist/save_playback.h"

#include "engine.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "sound/outputs.h"
#include "sound/playback.h"
#include "sound/video.h"

namespace vm {

SavedPlayback capturePlayback(Engine& e) {
    const SoundState& s = e.sound;
    SavedPlayback p;
    p.midiFile = s.midi.name;
    p.midiLoop = s.midi.loop;
    p.waveFile = s.wave.name;
    p.waveLoop = s.wave.loop;
    p.cdTrack = s.cdTrack;
    p.cdLoop = s.cd.loop;
    p.musicLoop = s.music.loop;
    p.musicSave = s.musicSave;
    // Music from an archive is kept too: it is started again by name, so a
    // load finds it wherever it lies.
    if (s.musicSave && !s.musicIsVoice) p.musicFile = s.music.name;
    p.loopIntro = s.loopBgmIntro;
    p.loopMain = s.loopBgmLoop;
    return p;
}

void stopPlaybackForLoad(Engine& e) {
    SoundState& s = e.sound;
    stopMovie(e);
    for (int c = 0; c < 50; ++c) releaseChannel(e, c, true);
    stopLoopBgm(e, false);
    stopMusic(e, false);
    stopWave(e);
    stopMidi(e);
    stopCd(e, false);
    s.musicSave = false;
}

// Music and sounds that loop come back; a one-shot (a sound effect, a voice
// on the wave output, a MIDI or CD track played once) is over by the time a
// player loads and is not heard again.
void restorePlayback(Engine& e, const SavedPlayback& p) {
    if (!p.musicFile.empty()) startMusic(e, p.musicFile, MusicStart{p.musicLoop != 0, p.musicSave != 0, false});
    if (!p.loopIntro.empty()) startLoopBgm(e, p.loopIntro, p.loopMain);
    if (p.cdTrack > 0 && p.cdLoop) playMidiOrCd(e, "*" + std::to_string(p.cdTrack), true);
    if (!p.midiFile.empty() && p.midiLoop) playMidiOrCd(e, p.midiFile, true);
    if (!p.waveFile.empty() && p.waveLoop && !effectsSuppressed(e)) playWave(e, p.waveFile, true, false);
}

}  // namespace vm

// The volumes and the sound switch, shared by the script's volume commands,
// the menu's volume dialog and sound items, and the settings file.
#include "engine.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "sound/outputs.h"
#include "sound/sound.h"
#include "sound/video.h"

namespace vm {

void setVoiceVolume(Engine& e, int attenuation) {
    e.sound.voiceAttenuation = attenuation;
    applyChannelVolumes(e, 0, 0);
    applyMusicLevel(e);  // an "mv" voice plays at this volume
}

void setEffectVolume(Engine& e, int attenuation) {
    e.sound.effectAttenuation = attenuation;
    applyChannelVolumes(e, 1, 49);
}

void setMusicVolume(Engine& e, int attenuation, bool spareMusicUnderMovie) {
    e.sound.musicAttenuation = e.sound.musicAttenuationNow = attenuation;
    applyMusicLevel(e, !(spareMusicUnderMovie && videoBusy(e)));
}

void setSoundOn(Engine& e, bool on) {
    SoundState& s = e.sound;
    if (s.soundOn == on) return;
    s.soundOn = on;
    if (on) return;
    // Off silences the voices and effects that play, not only later ones.
    for (int c = 0; c < 50; ++c) releaseChannel(e, c, true);
    stopWave(e);
}

}  // namespace vm

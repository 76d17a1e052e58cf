// What the sound subsystem offers to the others.
#pragma once

#include <string>
#include <string_view>

namespace vm {

struct Engine;

// Whether a one-shot still plays on the channel (a looping one does not count).
bool isChannelPlaying(Engine& e, int channel);
// Gives the text waits and the scene their ways to play and watch sounds.
void connectSound(Engine& e);
// Whether a voice still plays: channel 0 or the "v" voice on the wave output.
bool voicePlaying(Engine& e);
// Stops every output at once, without fades or transcript lines.
void stopAllSound(Engine& e);
// The 30 ms tick: ends finished one-shots, switches `loopbgm` to its loop
// part, ducks the music under a voice.
void soundTimerTick(Engine& e);
// A left click stops a "v" voice.
void stopClickedVoice(Engine& e);

// The player's volumes as attenuations (100 - volume), applied at once to
// what plays: the voice's to channel 0 and an "mv" voice, the effects' to
// channels 1-49, the music's (nominal and current) to channels 50/51 and the
// music slot.
void setVoiceVolume(Engine& e, int attenuation);
void setEffectVolume(Engine& e, int attenuation);
// The volume dialog spares the music slot while a movie plays.
void setMusicVolume(Engine& e, int attenuation, bool spareMusicUnderMovie = false);
// The menu's sound switch: off stops the voices and effects that play and
// keeps new ones from starting (music plays on).
void setSoundOn(Engine& e, bool on);

// The voice shortcuts "v", "dv" and "mv" followed by a name. False when the
// command name is none of them.
bool playVoiceShortcut(Engine& e, std::string_view commandName);

// A sound of the text or scene subsystems: played on the wave output or on
// a channel as `wave` and `dwave` would.
void playSystemSound(Engine& e, const std::string& file);
void playChannelSound(Engine& e, int channel, const std::string& file);

}  // namespace vm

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

// The voice shortcuts "v", "dv" and "mv" followed by a name. False when the
// command name is none of them.
bool playVoiceShortcut(Engine& e, std::string_view commandName);

// A sound of the text or scene subsystems: played on the wave output or on
// a channel as `wave` and `dwave` would.
void playSystemSound(Engine& e, const std::string& file);
void playChannelSound(Engine& e, int channel, const std::string& file);

}  // namespace vm

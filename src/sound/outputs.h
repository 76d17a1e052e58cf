// The single-file outputs besides music: the wave output (`wave`, the "v"
// voice), MIDI and CD tracks.
#pragma once

#include <string>

namespace vm {

struct Engine;

void playWave(Engine& e, const std::string& name, bool loop, bool voice);
void stopWave(Engine& e);
// `play`/`playonce`: a MIDI file, or "*" and a CD track number.
void playMidiOrCd(Engine& e, const std::string& arg, bool loop);
void stopMidi(Engine& e);
void stopCd(Engine& e, bool fade);
void setCdVolume(Engine& e, int volume);
// The tick's share: marks ended one-shots as stopped.
void outputsTick(Engine& e);

}  // namespace vm

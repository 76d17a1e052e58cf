// Decodes a sound file whole into a clip at the mixer's format: WAV, Ogg
// Vorbis, MP3, FLAC and the sound track of a movie through ffmpeg's
// libraries; MIDI through FluidSynth with a General MIDI sound font.
#pragma once

#include <string>

#include "platform/audio_out.h"

namespace vm {

// Null when the file cannot be read or holds no sound.
ClipPtr decodeAudioFile(const std::string& path);

// The sound font MIDI files are played with: $VELMORA_SOUNDFONT, else the
// first of the General MIDI fonts Debian installs. Empty when none is there.
std::string midiSoundFont();

}  // namespace vm

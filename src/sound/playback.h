// Helpers shared by the sound commands: the platform's output, levels, the
// rule that silences effects, and finding and decoding a sound file.
#pragma once

#include <string>

#include "platform/audio_out.h"

namespace vm {

struct Engine;

// Linear gain of an attenuation a = 100 - volume: -25 a hundredths of a dB,
// silence at 100 and beyond.
float gainOf(int attenuation);

// The platform's sound output, opened at the first call; null when the game
// runs silent.
AudioOut* audioOut(Engine& e);
bool voiceSounds(Engine& e, int voice);
void playVoiceClip(Engine& e, int voice, const ClipPtr& clip, bool loop, float gain);
void stopVoice(Engine& e, int voice);
void setVoiceGain(Engine& e, int voice, float gain);

// Skip mode (without `mode_wave_demo`) and the sound switch keep voices and
// sound effects from starting.
bool effectsSuppressed(Engine& e);

enum class MissingSound {
    Error,         // a load error unless `noloaderror`
    ErrorUnlessNoDv,  // ... and also silent after `nodv`
};
// Finds the file (loose, else extracted from the archives) and decodes it.
// Null after a missing or unreadable file when the script asked for silence.
ClipPtr loadSound(Engine& e, const std::string& name, MissingSound rule = MissingSound::Error);

// Reads a volume 0-100 and returns its attenuation; other values are fatal.
int readAttenuation(Engine& e);

}  // namespace vm

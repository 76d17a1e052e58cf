// What the rest of the engine asks of the sound output. The sound subsystem
// will install its own; until then nothing plays and no voice is ever
// playing (a click voice is remembered by the waits only).
#pragma once

#include <string>

namespace vm {

struct Engine;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays (or, for an empty name, stops) a sound file on a channel.
    virtual void play(Engine&, int /*channel*/, const std::string& /*file*/) {}
    // The voice of a click wait.
    virtual void playVoice(Engine&, const std::string& /*file*/) {}
    virtual bool voicePlaying(Engine&) { return false; }
};

}  // namespace vm

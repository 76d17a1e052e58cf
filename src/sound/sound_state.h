// State of the sound subsystem, one member of Engine.
#pragma once

namespace vm {

struct SoundState {};

}  // namespace vm

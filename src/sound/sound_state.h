// State of the sound subsystem, one member of Engine.
#pragma once

#include <memory>

#include "sound/sound_output.h"

namespace vm {

struct SoundState {
    std::unique_ptr<SoundOutput> output = std::make_unique<SoundOutput>();
};

}  // namespace vm

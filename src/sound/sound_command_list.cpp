// Commands of the sound subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> soundCommands() { return {kCommands, 0}; }

}  // namespace vm

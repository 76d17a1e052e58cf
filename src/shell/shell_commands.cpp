// Commands of the shell subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> shellCommands() { return {kCommands, 0}; }

}  // namespace vm

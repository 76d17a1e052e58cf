// Commands of the resource subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> resourceCommands() { return {kCommands, 0}; }

}  // namespace vm

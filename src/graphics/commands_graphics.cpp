// Commands of the graphics subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> graphicsCommands() { return {kCommands, 0}; }

}  // namespace vm

// Commands of the debug subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> debugCommands() { return {kCommands, 0}; }

}  // namespace vm

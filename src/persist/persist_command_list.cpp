// Commands of the persist subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> persistCommands() { return {kCommands, 0}; }

}  // namespace vm

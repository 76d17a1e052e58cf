// Commands of the script subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> scriptCommands() { return {kCommands, 0}; }

}  // namespace vm

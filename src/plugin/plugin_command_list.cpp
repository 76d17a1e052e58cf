// Commands of the plugin subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> pluginCommands() { return {kCommands, 0}; }

}  // namespace vm

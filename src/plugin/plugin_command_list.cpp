// Commands of the plug-in subsystem.
#include "engine.h"
#include "plugin/plugin_kinds.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {"exec_dll", cmd_exec_dll},
    {"setlayer", cmd_setlayer, Phase::DefineOnly},
    {"layermessage", cmd_layermessage},
    {"spi", cmd_spi, Phase::DefineOnly},
};
}  // namespace

std::span<const CommandSpec> pluginCommands() { return kCommands; }

}  // namespace vm

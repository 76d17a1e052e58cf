// Commands of the shell subsystem.
#include "engine.h"
#include "shell/program_commands.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {"shell", cmd_shell},
    {"winexec", cmd_winexec},
};
}  // namespace

std::span<const CommandSpec> shellCommands() { return kCommands; }

}  // namespace vm

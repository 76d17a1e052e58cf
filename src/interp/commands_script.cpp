// The interpreter's command table: variables, control flow, define phase, utilities.
#include "engine.h"
#include "interp/script_commands.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {"goto", cmd_goto},
    {"end", cmd_end},
    {"game", cmd_game},
    {"caption", cmd_caption},
    {"mesbox", cmd_mesbox},
};
}  // namespace

std::span<const CommandSpec> scriptCommands() { return kCommands; }

}  // namespace vm

// Commands of the text subsystem.
#include "engine.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {nullptr, nullptr},
};
}  // namespace

std::span<const CommandSpec> textCommands() { return {kCommands, 0}; }

}  // namespace vm

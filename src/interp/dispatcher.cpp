#include <algorithm>

#include "interp/command.h"

namespace vm {

namespace {
const CommandList kCommandLists[] = {scriptCommands,   shellCommands,    textCommands,  textEngineCommands,
                                     graphicsCommands, sceneCommands,    resourceCommands, soundCommands,
                                     persistCommands,  pluginCommands,   debugCommands,    choiceCommands,
                                     menuCommands};
}  // namespace

std::span<const CommandList> commandLists() { return kCommandLists; }

Dispatcher::Dispatcher() {
    // Names of the language that no subsystem declares yet are known, without
    // a body, so that a script using one gets the "not in this version" error.
    for (const CommandName& n : builtinCommandNames()) builtins_[n.name] = BuiltinCommand{nullptr, n.phase};
    for (CommandList list : kCommandLists)
        for (const CommandSpec& spec : list()) builtins_[spec.name] = BuiltinCommand{spec.fn, spec.phase};
}

const BuiltinCommand* Dispatcher::findBuiltin(std::string_view name, bool definePhase) const {
    auto it = builtins_.find(std::string(name));
    if (it == builtins_.end()) return nullptr;
    if (it->second.phase == Phase::DefineOnly && !definePhase) return nullptr;
    return &it->second;
}

bool Dispatcher::isUserCommand(std::string_view name) const {
    return std::find(userCommands.begin(), userCommands.end(), name) != userCommands.end();
}

}  // namespace vm

#include <algorithm>

#include "interp/command.h"

namespace vm {

Dispatcher::Dispatcher() {
    for (const CommandName& n : builtinCommandNames()) builtins_[n.name] = BuiltinCommand{nullptr, n.phase};
    using TableFn = std::span<const CommandSpec> (*)();
    const TableFn tables[] = {scriptCommands,   shellCommands,   textCommands,   textEngineCommands, menuCommands,
                              graphicsCommands, sceneCommands,   resourceCommands, soundCommands,
                              persistCommands,  pluginCommands,  debugCommands};
    for (TableFn table : tables) {
        for (const CommandSpec& spec : table()) {
            // A body for a name outside the table is a programming error; the
            // unit tests check that every body has its name.
            auto it = builtins_.find(spec.name);
            if (it != builtins_.end()) it->second.fn = spec.fn;
        }
    }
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

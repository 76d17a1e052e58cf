// Commands are plain functions that read their own arguments through the
// readers. Each subsystem lists its bodies in one table in its own folder;
// the dispatcher joins the tables with the master list of names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vm {

struct Engine;
using CommandFn = void (*)(Engine&);

enum class Phase { Any, DefineOnly };

// A command as a subsystem declares it: its name, its body and the phase
// in which scripts may use it.
struct CommandSpec {
    const char* name;
    CommandFn fn;
    Phase phase = Phase::Any;
};

// One name of the built-in command table with its phase mark.
struct CommandName {
    const char* name;
    Phase phase;
};

// The full table of built-in names (every command the language knows).
std::span<const CommandName> builtinCommandNames();

// The commands each subsystem declares (defined in that subsystem's folder);
// the dispatcher's table is built from these lists.
using CommandList = std::span<const CommandSpec> (*)();
std::span<const CommandList> commandLists();
std::span<const CommandSpec> scriptCommands();    // interp/: variables, control flow, define phase, utilities
std::span<const CommandSpec> shellCommands();     // shell/
std::span<const CommandSpec> textCommands();      // text/
std::span<const CommandSpec> textEngineCommands(); // text/: display engine, waits and modes
std::span<const CommandSpec> menuCommands();      // text/: saving and loading, right-click menu, system calls
std::span<const CommandSpec> graphicsCommands();  // graphics/
std::span<const CommandSpec> sceneCommands();     // graphics/: scene, effects, image utilities
std::span<const CommandSpec> resourceCommands();  // resource/
std::span<const CommandSpec> soundCommands();     // sound/
std::span<const CommandSpec> persistCommands();   // persist/
std::span<const CommandSpec> pluginCommands();    // plugin/
std::span<const CommandSpec> debugCommands();     // debug/
std::span<const CommandSpec> choiceCommands();    // text/: buttons, selections, lookback

struct BuiltinCommand {
    CommandFn fn = nullptr;  // null: the body is not built yet
    Phase phase = Phase::Any;
};

// Name → body lookup and the user command list.
class Dispatcher {
public:
    Dispatcher();
    // nullptr when no built-in has this name in this phase.
    const BuiltinCommand* findBuiltin(std::string_view name, bool definePhase) const;
    std::vector<std::string> userCommands;  // `defsub` names, in order
    bool isUserCommand(std::string_view name) const;

private:
    std::unordered_map<std::string, BuiltinCommand> builtins_;
};

}  // namespace vm

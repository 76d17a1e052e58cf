// What the interpreter reports to the debug window while it is open. The
// debug subsystem defines these; callers check e.debug.windowOpen first so
// that a normal run pays one flag test.
#pragma once

#include <string_view>

namespace vm {

struct Engine;

// Before each command: its name and the script line it stands in.
void debugTraceCommand(Engine& e, std::string_view name);
// A variable read: "%n", "?n", an alias name or "$n" with the value.
void debugTraceIntAccess(Engine& e, char sigil, int number, int value);
void debugTraceAliasAccess(Engine& e, std::string_view name, int value);
void debugTraceStrAccess(Engine& e, int number, std::string_view value);
// After each command: waits for the player while stepping is checked.
void debugStepPause(Engine& e);

}  // namespace vm

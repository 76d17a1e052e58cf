// The kinds of argument the checker verifies for some commands (variables,
// numbers, texts, labels), read with the engine's own readers.
#pragma once

#include <string_view>

#include "script/script_store.h"

namespace vm::lint {

class Linter;

// Reads the arguments of `name` at the read position when the checker knows
// their kinds, and reports a wrong kind or text left after them. False when
// the command is not in the checker's table.
bool checkArgumentKinds(Linter& l, std::string_view name, ScriptPos start);

}  // namespace vm::lint

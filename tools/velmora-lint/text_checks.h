// Checks of the script bytes: Shift-JIS validity over the whole image, and
// the text statements' `/` and `{`...`}` rules.
#pragma once

#include "script/script_store.h"

namespace vm::lint {

class Linter;

// One finding per line that holds bytes that are not Shift-JIS.
void checkEncoding(Linter& l, const ScriptStore& s);

// The text statement from `start` to the end of its line; returns that end.
ScriptPos checkTextLine(Linter& l, const ScriptStore& s, ScriptPos start);

}  // namespace vm::lint

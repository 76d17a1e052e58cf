// Files that commands name by literal strings: pictures (image tags),
// sounds, videos and data files. A name found neither loose nor in the
// game's archives is a warning; the lookup is the engine's.
#pragma once

#include <string_view>

#include "statement_scan.h"

namespace vm::lint {

class Linter;

void checkNamedFiles(Linter& l, std::string_view command, const StatementArgs& args);

// The voice forms `v`, `dv` and `mv`: the file the name plays.
void checkVoiceFile(Linter& l, std::string_view command, ScriptPos at);

}  // namespace vm::lint

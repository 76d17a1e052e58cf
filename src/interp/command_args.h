// Argument shapes that many of the interpreter's commands share.
#pragma once

#include <cstdint>

namespace vm {

struct Engine;

// `%` or `$` and the variable number; a wrong sigil is a syntax error
// ("構文エラー") with the command's own message (UTF-8 literal).
int intVarArg(Engine& e, const char* utf8Message);
int strVarArg(Engine& e, const char* utf8Message);

// Stores an integer and applies the limits, as the limit-applying commands do.
void storeIntWithLimits(Engine& e, int n, int32_t value);

}  // namespace vm

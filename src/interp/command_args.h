// Argument shapes that many of the interpreter's commands share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vm {

struct Engine;

// `%` or `$` and the variable number; a wrong sigil is a syntax error
// ("構文エラー") with the command's own message (UTF-8 literal).
int intVarArg(Engine& e, const char* utf8Message);
int strVarArg(Engine& e, const char* utf8Message);

// A comma, then a string or an integer expression: the next argument.
std::string nextStr(Engine& e);
int32_t nextInt(Engine& e);

// A "#rrggbb" colour; anything else is the error (caption "エラー") with
// the command's own message (UTF-8 literal).
uint32_t colourArg(Engine& e, const char* utf8Message);

// Comma-separated targets `$`n or `%`n, each given the next text field;
// a `%` target takes the number the text begins with. Another target is
// the error (caption "エラー") with `wrongTargetMessage`.
void storeFieldsInTargets(Engine& e, const char* wrongTargetMessage,
                          const std::function<std::string(bool numeric)>& nextField);

// Stores an integer and applies the limits, as the limit-applying commands do.
void storeIntWithLimits(Engine& e, int n, int32_t value);

}  // namespace vm

// A light scan of one command's arguments that never fails: where the
// statement ends, and which arguments are plain literals or label names.
// The engine's readers still judge the syntax; this only finds the names.
#pragma once

#include <string>
#include <vector>

#include "script/script_store.h"

namespace vm::lint {

struct ArgSpan {
    ScriptPos start = 0;
    bool isLiteral = false;  // the whole argument is one "..." literal
    std::string literal;     // its bytes (Shift-JIS)
    std::string label;       // a bare *name or a literal "*name", lower case; empty otherwise
};

struct StatementArgs {
    std::vector<ArgSpan> args;
    ScriptPos end = 0;  // the ':', ';', line feed or NUL that ends the statement
};

// Arguments from `from` (just after the command name) to the statement's end.
// Literals are skipped whole, so a ':' or ';' inside one does not end it.
StatementArgs scanArguments(const ScriptStore& s, ScriptPos from);

// True for the bytes of a name: letters, digits and '_'.
inline bool isNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace vm::lint

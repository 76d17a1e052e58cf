// Reading arguments that stand elsewhere in the script: the caller's line of
// a user command (`getparam`) or the name tag of a text line (`gettag`).
#pragma once

#include "interp/reader.h"

namespace vm {

// Runs `read` with the read position at `at`, moves `at` past what it read
// and puts the read position back. A script error inside `read` reports the
// place it was reading.
template <class Read>
auto readAt(Reader& r, ScriptPos& at, Read read) {
    ScriptPos own = r.pos;
    r.pos = at;
    auto value = read();
    at = r.pos;
    r.pos = own;
    return value;
}

}  // namespace vm

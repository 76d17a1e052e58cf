// Shift-JIS bytes of a UTF-8 string literal written in our sources, such as
// the captions and messages the engine shows: sj("構文エラー").
#pragma once

#include <string>

namespace vm {

// Converted once per literal and kept for the life of the process.
const std::string& sj(const char* utf8Literal);

}  // namespace vm

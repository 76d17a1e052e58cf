// The standard string-to-integer rule that atoi, split, csvread and the
// header share: blanks, an optional sign, digits up to the first non-digit.
#pragma once

#include <cstdint>
#include <string_view>

namespace vm {

// 0 when no digits follow; a value beyond 32 bits wraps instead of faulting.
int32_t stringToInt(std::string_view text);

}  // namespace vm

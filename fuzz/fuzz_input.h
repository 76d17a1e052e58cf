// Splitting a fuzz input into the lines that steer a target and the rest.
#pragma once

#include <string_view>

namespace vm::fuzz {

// The text up to the next LF (or all of it), removed from `in` with the LF.
inline std::string_view takeLine(std::string_view& in) {
    const size_t lf = in.find('\n');
    const std::string_view line = in.substr(0, lf);
    in.remove_prefix(lf == std::string_view::npos ? in.size() : lf + 1);
    return line;
}

}  // namespace vm::fuzz

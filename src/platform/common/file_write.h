// Writing a whole file so that a failure leaves the previous file intact.
#pragma once

#include <string>
#include <string_view>

namespace vm {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`. False (and `path` untouched) on any failure.
// The temporary file is always "<path>.tmp", so a write cut short by a kill
// leaves at most that one file, which the next write takes away.
bool replaceFile(const std::string& path, std::string_view bytes);

}  // namespace vm

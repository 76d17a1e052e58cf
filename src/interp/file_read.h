// Reading a whole outside file with a size check first, so a huge or
// damaged file is refused instead of exhausting memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vm {

// The file's bytes, or nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::string> readFileCapped(const std::string& hostPath, size_t maxBytes);

}  // namespace vm

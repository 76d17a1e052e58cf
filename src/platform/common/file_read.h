// Reading a whole outside file with a size check first, so a huge or
// damaged file is refused instead of exhausting memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// The file's bytes, or nullopt when it is no regular file, cannot be read or
// is larger than maxBytes. A file that shrinks meanwhile gives what was there.
std::optional<std::string> readFileCapped(const std::string& hostPath, size_t maxBytes);
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& hostPath, size_t maxBytes);

}  // namespace vm

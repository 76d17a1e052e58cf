// Whole-file reads for the picture files of this subsystem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// The file's bytes, or nullopt when it cannot be read or is larger than maxBytes.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path, size_t maxBytes);

}  // namespace vm

#include "graphics/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vm {

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    return readFileRange(path, 0, static_cast<size_t>(size));
}

std::optional<std::vector<uint8_t>> readFileRange(const std::string& path, uint64_t offset, size_t size) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || offset > fileSize || size > fileSize - offset) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (static_cast<size_t>(in.gcount()) != size) return std::nullopt;
    return bytes;
}

}  // namespace vm

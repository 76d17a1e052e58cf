/*
 * Reads a whole file into memory after checking its size on disk. It refuses a file that cannot be
 * sized or opened, one larger than the caller's limit, and one that reads short.
 */
#include "graphics/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vm {

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace vm

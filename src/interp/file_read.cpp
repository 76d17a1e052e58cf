/*
 * Reads an outside file whole after checking that it is a regular file no larger than the cap, so
 * the buffer is sized once from the file size.
 */
#include "interp/file_read.h"

#include <filesystem>
#include <fstream>

namespace vm {

std::optional<std::string> readFileCapped(const std::string& hostPath, size_t maxBytes) {
    std::error_code ec;
    // With the error-code form, a missing path or directory gives false instead of throwing.
    if (!std::filesystem::is_regular_file(hostPath, ec)) return std::nullopt;
    uintmax_t size = std::filesystem::file_size(hostPath, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank meanwhile gives what was there.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace vm

/*
 * Reads a whole file into a string or a byte vector through one template. Non-regular files are
 * refused, and so is any file whose reported size exceeds the cap, before anything is allocated.
 */
#include "platform/common/file_read.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vm {

namespace {

template <class Bytes>
std::optional<Bytes> readCapped(const std::string& hostPath, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(hostPath, ec)) return std::nullopt;
    uintmax_t size = std::filesystem::file_size(hostPath, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes(static_cast<size_t>(size), 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // gcount trims the buffer when the file shrank after file_size was taken. A file that grew is
    // read only up to its earlier size.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

std::optional<std::string> readFileCapped(const std::string& hostPath, size_t maxBytes) {
    return readCapped<std::string>(hostPath, maxBytes);
}

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& hostPath, size_t maxBytes) {
    return readCapped<std::vector<uint8_t>>(hostPath, maxBytes);
}

}  // namespace vm

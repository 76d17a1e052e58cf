// Owned stdio streams: archives are read through buffered streams.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vm {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

inline FilePtr openFile(const std::string& hostPath, const char* mode) { return FilePtr(std::fopen(hostPath.c_str(), mode)); }

// Size of a seekable stream (0 when it cannot be told); the position is left
// at the start.
inline uint64_t streamSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return 0;
    long size = std::ftell(f);
    std::rewind(f);
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

}  // namespace vm

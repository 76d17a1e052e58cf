/*
 * Implements the stream's three item kinds; in each one, a single branch either writes or reads
 * the same bytes.
 */
#include "persist/save_stream.h"

#include <cstring>

namespace vm {

void SaveStream::io(int32_t& value) {
    if (!reading_) {
        // Little-endian two's complement: -2 is written as FE FF FF FF.
        uint32_t u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>(u >> (8 * i) & 0xFF);
        return;
    }
    // A short read moves to the end, so every later read also gives 0 or an empty string.
    if (remaining() < 4) {
        offset_ = bytes_.size();
        value = 0;
        return;
    }
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[offset_ + i])) << (8 * i);
    offset_ += 4;
    value = static_cast<int32_t>(u);
}

void SaveStream::io(std::string& text) {
    if (!reading_) {
        // A string ends at its first NUL, as it does for the reader.
        bytes_.append(text.c_str());
        bytes_ += '\0';
        return;
    }
    const char* start = bytes_.data() + offset_;
    const void* nul = std::memchr(start, '\0', remaining());
    // Without a NUL, the rest of the stream becomes the text and nothing is left to read.
    size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - start) : remaining();
    text.assign(start, length);
    offset_ += nul ? length + 1 : length;
}

void SaveStream::io(bool& flag) {
    int32_t v = flag ? 1 : 0;
    io(v);
    flag = v != 0;
}

}  // namespace vm

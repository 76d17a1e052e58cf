// The byte stream of saved games and global data: 32-bit little-endian
// integers and NUL-terminated strings. One serialiser runs in both
// directions, so a field is written and read by the same line of code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vm {

class SaveStream {
public:
    // An empty stream that the serialiser appends to.
    static SaveStream forWriting() { return SaveStream(false, {}); }
    // A stream over saved bytes. Reading past the end gives 0 and empty
    // strings, as a truncated file must.
    static SaveStream forReading(std::string bytes) { return SaveStream(true, std::move(bytes)); }

    bool reading() const { return reading_; }
    const std::string& bytes() const { return bytes_; }
    // Bytes not yet read.
    size_t remaining() const { return bytes_.size() - offset_; }

    void io(int32_t& value);
    void io(std::string& text);
    void io(bool& flag);
    // Writing mode only: bytes that are not one of the two item kinds.
    void appendRaw(std::string_view raw) { bytes_ += raw; }

private:
    SaveStream(bool reading, std::string bytes) : reading_(reading), bytes_(std::move(bytes)) {}

    bool reading_;
    std::string bytes_;
    size_t offset_ = 0;
};

}  // namespace vm

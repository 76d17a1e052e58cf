// Writes fields most significant bit first, the bit order of both entry
// compressions. The last byte is padded with zero bits.
#pragma once

#include <cstdint>
#include <vector>

namespace vm {

class BitWriter {
public:
    void put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            current_ = static_cast<uint8_t>((current_ << 1) | ((value >> i) & 1));
            if (++used_ == 8) {
                bytes_.push_back(current_);
                current_ = 0;
                used_ = 0;
            }
        }
    }
    std::vector<uint8_t> finish() {
        if (used_ > 0) bytes_.push_back(static_cast<uint8_t>(current_ << (8 - used_)));
        current_ = 0;
        used_ = 0;
        return std::move(bytes_);
    }

private:
    std::vector<uint8_t> bytes_;
    uint8_t current_ = 0;
    int used_ = 0;
};

}  // namespace vm

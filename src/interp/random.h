// The script's random numbers: a 15-bit linear congruential generator with
// the constants of the classic C library generator, kept per engine so tests
// and headless runs can repeat a sequence.
#pragma once

#include <cstdint>

namespace vm {

class RandomGenerator {
public:
    bool seeded() const { return seeded_; }
    void seed(uint32_t value) {
        state_ = value;
        seeded_ = true;
    }
    // 0 to 32767.
    int32_t next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int32_t>((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_ = 1;
    bool seeded_ = false;
};

}  // namespace vm

// The product table behind every blend: mulTable[a][b] = floor(a * b / 255).
// Blending through it (never through other rounding) keeps pixels identical
// on every machine and keeps division out of the pixel loops.
#pragma once

#include <array>
#include <cstdint>

namespace vm {

using MulTable = std::array<std::array<uint8_t, 256>, 256>;
extern const MulTable mulTable;

// Destination byte d mixed with source byte s at source weight w (0..255).
// With the two truncations the sum never exceeds 255.
inline uint8_t mixByte(uint8_t s, uint8_t d, int w) {
    return static_cast<uint8_t>(mulTable[s][w] + mulTable[d][255 - w]);
}

}  // namespace vm

// Span primitives of the blends, written for whole runs of bytes so that the
// compiler and SSE2 can work on many bytes at once. Every result equals the
// mulTable arithmetic byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vm {

// For the bytes i in [begin, end) with (i & 1) == parity:
// work[i] = floor(after[i] * level / 255) + floor(before[i] * (255 - level) / 255).
// The other bytes of work are left alone.
void mixAlternateBytes(uint8_t* work, const uint8_t* after, const uint8_t* before, size_t begin, size_t end,
                       int level, size_t parity);

// d[i] = floor(s[i] * w[i] / 255) + floor(d[i] * (255 - w[i]) / 255) for i < bytes:
// a source byte mixed over the destination at its own weight.
void blendWeightedBytes(uint8_t* d, const uint8_t* s, const uint8_t* w, size_t bytes);

}  // namespace vm

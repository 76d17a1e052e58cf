// Row kernels of the sprite draw for 24-bit pictures (bytes B G R). They
// work on whole runs with vector instructions; every byte equals what the
// mulTable arithmetic gives.
#pragma once

#include <cstdint>

namespace vm {

// Copies the `count` pixels of `s` to `d`, leaving out those equal to `key`
// (packed B | G << 8 | R << 16): the keyed (transparent colour) modes.
void copyUnkeyedPixels(uint8_t* d, const uint8_t* s, int count, uint32_t key);

// Mixes the `count` pixels of `s` over `d`, byte k of pixel i at weight
// w = 255 - m[3 * i] (the blue byte of the mask pixel), or
// floor(alpha * w / 255) when alpha >= 0:
// d = floor(s * w / 255) + floor(d * (255 - w) / 255).
void blendMaskedPixels(uint8_t* d, const uint8_t* s, const uint8_t* m, int count, int alpha);

// The same without the vector path chosen at run time (the SSE2 baseline),
// for the equivalence tests.
void blendMaskedPixelsBaseline(uint8_t* d, const uint8_t* s, const uint8_t* m, int count, int alpha);

}  // namespace vm

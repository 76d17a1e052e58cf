// Row kernels of the sprite draw for 24-bit pictures (bytes B G R). They
// work on whole runs with vector instructions; every byte equals what the
// mulTable arithmetic gives.
#pragma once

#include <cstdint>

namespace vm {

// Copies rows of pixels leaving out those equal to a key (packed
// B | G << 8 | R << 16): the keyed (transparent colour) modes. Made once
// per draw, it keeps the key spread over a block of 16 pixels.
class UnkeyedCopier {
public:
    explicit UnkeyedCopier(uint32_t key);
    // The `count` pixels of `s` to `d` (which must not overlap); `wide` lets
    // the processor's AVX2 path run where it has one (the tests turn it off).
    void copy(uint8_t* d, const uint8_t* s, int count, bool wide = true) const;

private:
    void copyScalar(uint8_t* d, const uint8_t* s, int count) const;
    uint32_t key_;
    uint8_t pattern_[48];
};

// Mixes the `count` pixels of `s` over `d`, byte k of pixel i at weight
// w = 255 - m[3 * i] (the blue byte of the mask pixel), or
// floor(alpha * w / 255) when alpha >= 0:
// d = floor(s * w / 255) + floor(d * (255 - w) / 255).
void blendMaskedPixels(uint8_t* d, const uint8_t* s, const uint8_t* m, int count, int alpha);

// The same without the vector path chosen at run time (the SSE2 baseline),
// for the equivalence tests.
void blendMaskedPixelsBaseline(uint8_t* d, const uint8_t* s, const uint8_t* m, int count, int alpha);

}  // namespace vm

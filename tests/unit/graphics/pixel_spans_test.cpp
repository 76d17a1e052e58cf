#include "graphics/pixel_spans.h"
#include "graphics/simd_div255.h"

#include <gtest/gtest.h>

#include <vector>

namespace vm {
namespace {

// Every pair of byte values, every level at the ends and a few between, and
// spans that start and end on odd and even offsets (the vector blocks and
// the scalar ends). The reference is plain integer division.
TEST(PixelSpans, MixAlternateBytesMatchesFlooredProducts) {
    const size_t size = 256 * 256 + 37;
    std::vector<uint8_t> after(size), before(size);
    for (size_t i = 0; i < size; ++i) {
        after[i] = static_cast<uint8_t>(i);
        before[i] = static_cast<uint8_t>(i / 256 + i * 7);
    }
    struct Span { size_t begin, end; } spans[] = {{0, size}, {1, size - 1}, {3, 20}, {5, 6}, {16, 16}};
    for (int level : {0, 1, 2, 127, 128, 200, 254, 255}) {
        for (size_t parity : {0u, 1u}) {
            for (const Span& sp : spans) {
                std::vector<uint8_t> work(size, 0xA5);
                mixAlternateBytes(work.data(), after.data(), before.data(), sp.begin, sp.end, level, parity);
                for (size_t i = 0; i < size; ++i) {
                    const bool mixed = i >= sp.begin && i < sp.end && (i & 1) == parity;
                    const int want = mixed ? after[i] * level / 255 + before[i] * (255 - level) / 255 : 0xA5;
                    ASSERT_EQ(work[i], want) << "level " << level << " parity " << parity << " span " << sp.begin
                                             << ".." << sp.end << " at " << i;
                }
            }
        }
    }
}

#if defined(__SSE2__)
// The vector division by 255 against plain division for every 16-bit value
// (products of two bytes are the ones that occur).
TEST(PixelSpans, VectorDivisionBy255IsExactForEvery16BitValue) {
    for (uint32_t x = 0; x <= 0xFFFF; x += 8) {
        alignas(16) uint16_t in[8], out[8];
        for (uint32_t k = 0; k < 8; ++k) in[k] = static_cast<uint16_t>(x + k);
        _mm_store_si128(reinterpret_cast<__m128i*>(out), div255(_mm_load_si128(reinterpret_cast<const __m128i*>(in))));
        for (uint32_t k = 0; k < 8; ++k) ASSERT_EQ(out[k], (x + k) / 255) << "x = " << x + k;
    }
}
#endif

}  // namespace
}  // namespace vm

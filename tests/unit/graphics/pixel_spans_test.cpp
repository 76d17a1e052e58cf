#include "graphics/pixel_spans.h"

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

}  // namespace
}  // namespace vm

/*
 * Checks drawScaledRotated and drawAffine, which map a source cell onto a destination around a
 * centre point. Each table case builds a source, draws it onto a 6 × 4 destination filled with D
 * and compares every pixel, so the expected grids show both where the picture lands and what stays
 * untouched. Two further tests cover a change drawAffine makes to the source's mode and the colour
 * of neighbouring pixels that share one source pixel.
 */
#include <gtest/gtest.h>

#include <functional>

#include "graphics/draw.h"
#include "picture_check.h"
#include "pictures.h"

namespace vm {
namespace {

using test::picture24;

constexpr uint32_t D = 0x204060;
constexpr uint32_t W = 0xFFFFFF;

struct MappedCase {
    const char* name;
    std::function<Surface()> source;
    std::function<void(Surface& src, Surface& dst)> draw;
    std::vector<uint32_t> expected;  // the 6×4 destination afterwards
};

Surface inMode(Surface s, TransMode mode, int cells = 1, int cell = 0) {
    s.mode = mode;
    s.cellCount = cells;
    s.cell = cell;
    return s;
}

TEST(DrawTransformed, IdentityScaleKeysAndDegenerateMatrix) {
    const uint32_t K = 0x00FF00;
    auto eight = [] { return picture24(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}); };
    // Colour half 1 2 / 3 4; the mask half makes pixel 4 fully transparent.
    auto masked = [] { return inMode(picture24(4, 2, {1, 2, 0, 0, 3, 4, 0, 0xFF}), TransMode::alpha); };
    // Around centre 3, 2 a 4 × 2 cell at 100% starts at x = 3 − 2 = 1 and y = 2 − 1 = 1; at 200%
    // the 2 × 2 source becomes 4 × 4 from x = 1, y = 0. An angle of 360 places pixels as 0 does.
    std::vector<MappedCase> cases = {
        {"scaled/rotated at 0 degrees, 100%: the cell centred on the point", eight,
         [](Surface& s, Surface& d) { drawScaledRotated(s, d, 3, 2, 100, 100, 0); },
         {D, D, D, D, D, D, D, 1, 2, 3, 4, D, D, 5, 6, 7, 8, D, D, D, D, D, D, D}},
        {"scaled/rotated keys the top-left pixel of the current cell",
         [=] { return inMode(picture24(8, 2, {9, 9, 9, 9, K, 1, 2, 3, 9, 9, 9, 9, 4, K, 5, 6}), TransMode::leftTop, 2, 1); },
         [](Surface& s, Surface& d) { drawScaledRotated(s, d, 3, 2, 100, 100, 360); },
         {D, D, D, D, D, D, D, D, 1, 2, 3, D, D, 4, D, 5, 6, D, D, D, D, D, D, D}},
        {"scaled to 200%: every source pixel twice each way",
         [] { return picture24(2, 2, {1, 2, 3, 4}); },
         [](Surface& s, Surface& d) { drawScaledRotated(s, d, 3, 2, 200, 200, 0); },
         {D, 1, 1, 2, 2, D, D, 1, 1, 2, 2, D, D, 3, 3, 4, 4, D, D, 3, 3, 4, 4, D}},
        {"affine identity: the colour half unscaled, centred, through its mask", masked,
         [](Surface& s, Surface& d) { drawAffine(s, d, 2, 2, 1000, 0, 0, 1000); },
         {D, D, D, D, D, D, D, 1, 2, D, D, D, D, 3, D, D, D, D, D, D, D, D, D, D}},
        {"affine with a zero determinant draws nothing", masked,
         [](Surface& s, Surface& d) { drawAffine(s, d, 2, 2, 1000, 1000, 1000, 1000); },
         std::vector<uint32_t>(24, D)},
        {"affine of a picture without a mask half draws it opaque",
         [] { return picture24(2, 2, {1, 2, 3, 4}); },
         [](Surface& s, Surface& d) { drawAffine(s, d, 2, 2, 1000, 0, 0, 1000); },
         {D, D, D, D, D, D, D, 1, 2, D, D, D, D, 3, 4, D, D, D, D, D, D, D, D, D}},
    };
    // In the affine cases the masked colour half 1, 2 / 3, 4 lands at columns and rows 1 to 2
    // around centre 2, 2, and pixel 4 is hidden by its mask byte 0xFF. The matrix 1000, 1000,
    // 1000, 1000 has determinant 1000 × 1000 − 1000 × 1000 = 0.
    for (const auto& c : cases) {
        Surface src = c.source();
        Surface dst = test::filled24(6, 4, D);
        c.draw(src, dst);
        EXPECT_TRUE(test::samePicture(dst, test::picture24(6, 4, c.expected), c.name));
    }
}

TEST(DrawTransformed, AffineLeavesTheSourceInModeAlpha) {
    Surface src = picture24(2, 2, {1, 2, 3, 4});
    Surface dst = test::filled24(6, 4, D);
    drawAffine(src, dst, 2, 2, 1000, 0, 0, 1000);
    // The source starts outside mode alpha and is in mode alpha after an identity draw.
    EXPECT_EQ(src.mode, TransMode::alpha);
}

// A destination pixel that maps to the same source pixel as the one before it
// takes that pixel's result bytes, even over a different background.
TEST(DrawTransformed, RepeatedSourcePixelReusesThePreviousResult) {
    Surface src = picture24(2, 2, {W, W, W, W});
    src.alpha = 128;
    Surface dst = test::filled24(6, 4, W);
    dst.fill(1, 0, 2, 1, 0x000000);
    // At 200% destination pixels 1 and 2 of the top row both come from source pixel 0, 0, and
    // pixel 3 from the next source pixel, so pixel 3 shows half-alpha white over white.
    drawScaledRotated(src, dst, 3, 2, 200, 200, 0);
    EXPECT_EQ(test::pixelAt(dst, 1, 0), 0x808080u);
    EXPECT_EQ(test::pixelAt(dst, 2, 0), 0x808080u);
    EXPECT_EQ(test::pixelAt(dst, 3, 0), W);
}

}  // namespace
}  // namespace vm

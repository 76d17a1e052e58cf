/*
 * Checks drawSurface, which draws a source surface onto a destination at a position, through the
 * source's transparency mode, alpha, cells and clipping. Every case draws onto a 4 × 2 24-bit
 * destination filled with one colour and compares the whole result, so pixels left alone must
 * still show that colour. withMode and maskedPicture set up sources; runDrawCases draws and
 * compares.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

#include "graphics/draw.h"
#include "picture_check.h"
#include "pictures.h"

namespace vm {
namespace {

using test::picture24;
using test::picture8;

constexpr uint32_t D = 0x204060;  // the destination's colour before the draw

struct DrawCase {
    const char* name;
    std::function<Surface()> source;
    int x = 0, y = 0;
    std::vector<uint32_t> expected;  // the 4×2 destination afterwards
    uint32_t dstColour = D;
    std::optional<ClipRect> clip = std::nullopt;
    // The default screen is larger than the 4 × 2 destination, so only the cases that set it are
    // clipped by it.
    ScreenSize screen = {640, 480};
};

void runDrawCases(const std::vector<DrawCase>& cases) {
    for (const auto& c : cases) {
        Surface src = c.source();
        Surface dst = test::filled24(4, 2, c.dstColour);
        drawSurface(src, dst, c.clip ? &*c.clip : nullptr, c.x, c.y, c.screen);
        EXPECT_TRUE(test::samePicture(dst, test::picture24(4, 2, c.expected), c.name));
    }
}

// The opaque cases pass alpha −1. cellCount splits the picture's width into cells, and cell picks
// the one drawn.
Surface withMode(Surface s, TransMode mode, int alpha = -1, int cells = 1, int cell = 0) {
    s.mode = mode;
    s.alpha = alpha;
    s.cellCount = cells;
    s.cell = cell;
    return s;
}

// A picture in mode alpha: three colour pixels, then three mask pixels whose
// blue bytes are 0, 255 and 128 (the other bytes must not matter).
Surface maskedPicture(int alpha, bool premultiplied = false, uint32_t colour = 0xC86432) {
    // In mode alpha this 6-pixel picture is one cell drawn 3 wide: the colours on the left, the
    // mask on the right.
    Surface s = picture24(6, 1, {colour, colour, colour, 0xFFFF00, 0x0000FF, 0x123480});
    s.premultiplied = premultiplied;
    return withMode(s, TransMode::alpha, alpha);
}

TEST(DrawSurface, EachModeWithItsArithmetic) {
    const uint32_t K = 0x00FF00, A = 0x111111, B = 0x222222;
    // The leftTop and rightTop cases take the key K from the whole 4-pixel picture: cell 1 is B, K
    // and drops its K; cell 0 is K, A and drops its K too.
    std::vector<DrawCase> cases = {
        {"copy, opaque",
         [] { return withMode(picture24(2, 2, {0x112233, 0x445566, 0x778899, 0xAABBCC}), TransMode::copy); }, 1, 0,
         {D, 0x112233, 0x445566, D, D, 0x778899, 0xAABBCC, D}},
        {"copy, alpha 128", [] { return withMode(picture24(1, 1, {0xFF0080}), TransMode::copy, 128); }, 0, 1,
         {D, D, D, D, 0x8F1F6F, D, D, D}},
        {"leftTop keys the top-left pixel of the whole picture, not of the cell",
         [=] { return withMode(picture24(4, 1, {K, A, B, K}), TransMode::leftTop, -1, 2, 1); }, 0, 0,
         {B, D, D, D, D, D, D, D}},
        {"rightTop keys the top-right pixel of the whole picture",
         [=] { return withMode(picture24(4, 1, {K, A, B, K}), TransMode::rightTop, -1, 2, 0); }, 0, 0,
         {D, A, D, D, D, D, D, D}},
        {"key colour",
         [] {
             Surface s = withMode(picture24(3, 1, {0x0A0B0C, 0x123456, 0x0A0B0C}), TransMode::key);
             s.keyRed = 0x0A, s.keyGreen = 0x0B, s.keyBlue = 0x0C;
             return s;
         },
         0, 0, {D, 0x123456, D, D, D, D, D, D}},
        {"leftTop with alpha leaves key pixels and mixes the rest",
         [=] { return withMode(picture24(2, 1, {K, 0xFFFFFF}), TransMode::leftTop, 64); }, 0, 0,
         {D, 0x576F87, D, D, D, D, D, D}},
        {"8-bit leftTop compares indices, not colours",
         [] { return withMode(picture8(3, 1, {0x010203, 0x405060, 0x010203}, {0, 2, 1}), TransMode::leftTop); }, 0,
         0, {D, 0x010203, 0x405060, D, D, D, D, D}},
        {"8-bit key index with alpha",
         [] {
             Surface s = withMode(picture8(2, 1, {0x010203, 0x405060}, {0, 1}), TransMode::key, 128);
             s.keyIndex = 1;
             return s;
         },
         0, 0, {0x0F2030, D, D, D, D, D, D, D}},
        {"8-bit picture in mode alpha draws nothing",
         [] { return withMode(picture8(2, 1, {0xFFFFFF}, {0, 0}), TransMode::alpha); }, 0, 0,
         {D, D, D, D, D, D, D, D}},
        {"mask 0 copies, 255 keeps, 128 mixes", [] { return maskedPicture(-1); }, 0, 0,
         {0xC86432, D, 0x735148, D, D, D, D, D}},
        {"mask with alpha 100 weighs by mulTable[255 - m][alpha]", [] { return maskedPicture(100); }, 0, 0,
         {0x614D4D, D, 0x3F4656, D, D, D, D, D}},
        {"premultiplied adds the colour and saturates at 255",
         [] { return maskedPicture(-1, true, 0xC8C8C8); }, 0, 0,
         {0xC8C8C8, 0xFFFFFF, 0xFFFFFF, 0xC8C8C8, 0xC8C8C8, 0xC8C8C8, 0xC8C8C8, 0xC8C8C8}, 0xC8C8C8},
        {"premultiplied with alpha scales the colour first",
         [] { return maskedPicture(128, true, 0x302010); }, 0, 0,
         {0x181008, 0xE0D8D0, 0x7C746C, 0xC8C8C8, 0xC8C8C8, 0xC8C8C8, 0xC8C8C8, 0xC8C8C8}, 0xC8C8C8},
        {"1-bit picture draws nothing",
         [] {
             Surface s;
             s.createBlank(2, 2, 1);
             s.image.palette.assign(8, 0xFF);
             return s;
         },
         0, 0, {D, D, D, D, D, D, D, D}},
    };
    // Traced for premultiplied with alpha 128: colour 0x30 is scaled to 0x18; under mask 255 the
    // whole destination 0xC8 is added for 0xE0, and under mask 128 about 100 of it, 0x18 + 0x64 =
    // 0x7C.
    runDrawCases(cases);
}

TEST(DrawSurface, ClipsAgainstClipRectDestinationAndScreen) {
    auto quad = [] { return picture24(2, 2, {1, 2, 3, 4}); };
    // The 2 × 2 source is 1, 2 over 3, 4. At −1, −1 only pixel 4 reaches the destination, at 3, 1
    // only pixel 1. ClipRect{1, 0, 1, 1} keeps column 1 of both rows, so its numbers act as
    // inclusive left, top, right and bottom. INT_MAX and INT_MIN positions must draw nothing.
    std::vector<DrawCase> cases = {
        {"negative position", quad, -1, -1, {4, D, D, D, D, D, D, D}},
        {"past the right and bottom edges", quad, 3, 1, {D, D, D, D, D, D, D, 1}},
        {"clip rectangle", quad, 0, 0, {D, 2, D, D, D, 4, D, D}, D, ClipRect{1, 0, 1, 1}},
        {"screen smaller than the destination", quad, 1, 0, {D, 1, D, D, D, D, D, D}, D, std::nullopt, {2, 1}},
        {"clip rectangle larger than the destination", quad, 3, 1, {D, D, D, D, D, D, D, 1}, D,
         ClipRect{-5, -5, 100, 100}},
        {"far outside", quad, INT_MAX, INT_MAX, {D, D, D, D, D, D, D, D}},
        {"far outside, negative", quad, INT_MIN, INT_MIN, {D, D, D, D, D, D, D, D}},
    };
    runDrawCases(cases);
}

TEST(DrawSurface, CellPastTheLastDrawsTheLastAndKeepsIt) {
    // Cell 5 of a 2-cell picture: the draw uses cell 1, the right half 3, 4, and writes 1 back
    // into src.cell.
    Surface src = withMode(picture24(4, 1, {1, 2, 3, 4}), TransMode::copy, -1, 2, 5);
    Surface dst = test::filled24(4, 2, D);
    drawSurface(src, dst, nullptr, 0, 0, {});
    EXPECT_EQ(test::pixelsOf(dst), (std::vector<uint32_t>{3, 4, D, D, D, D, D, D}));
    EXPECT_EQ(src.cell, 1);
}

}  // namespace
}  // namespace vm

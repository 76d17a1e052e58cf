/*
 * Tests the byte multiplication table and Surface's region tone, invert, fill, copy and reset
 * operations. Each test builds a tiny picture with known pixels through the picture helpers, runs
 * one Surface method and compares every pixel, row by row, with an expected 0xRRGGBB list.
 */
#include <gtest/gtest.h>

#include "graphics/mul_table.h"
#include "pictures.h"

namespace vm {
namespace {

using test::picture24;
using test::pixelsOf;
using V = std::vector<uint32_t>;

TEST(MulTable, FloorOfProductOver255) {
    // Row 255 is the identity: 255 * 77 / 255 = 77.
    EXPECT_EQ(mulTable[255][77], 77);
    EXPECT_EQ(mulTable[128][200], 100);  // 100.39
    EXPECT_EQ(mulTable[254][254], 253);  // 253.0039
    EXPECT_EQ(mulTable[0][255], 0);
    // Mixing never exceeds a byte, even with both truncations rounding up.
    for (int s = 0; s < 256; s += 5)
        for (int d = 0; d < 256; d += 3)
            for (int w = 0; w < 256; ++w) ASSERT_LE(mulTable[s][w] + mulTable[d][255 - w], 255);
}

TEST(Surface, ToneAndInvertStayInsideTheirRectangle) {
    // B G R = 10 20 31: grey (10 + 20 + 31) / 3 = 20.
    Surface s = picture24(2, 2, {0x1F140A, 0x1F140A, 0x1F140A, 0x1F140A});
    // Only pixel (1,0) lies both in this rectangle and in the picture. Its grey of 20 becomes R 20
    // * 255 / 255 = 20, G 20 * 128 / 255 = 10 and B 0, which is 0x140A00.
    s.toneRegion({1, 0, 5, 0}, 255, 128, 0);
    EXPECT_EQ(pixelsOf(s), (V{0x1F140A, 0x140A00, 0x1F140A, 0x1F140A}));
    // Only pixel (0,1) is inverted: each byte becomes 255 minus itself, so 0x1F140A turns into
    // 0xE0EBF5.
    s.invertRegion({-3, 1, 0, 9});
    EXPECT_EQ(pixelsOf(s), (V{0x1F140A, 0x140A00, 0xE0EBF5, 0x1F140A}));
}

TEST(Surface, FillExcludesRightAndBottomAndClearsTheTag) {
    Surface s = picture24(3, 2, {0, 0, 0, 0, 0, 0});
    s.tag = "x.bmp";
    // Only x 1 and 2 of row 0 change, so the rectangle's right and bottom edges are not filled.
    s.fill(1, 0, 3, 1, 0xABCDEF);
    EXPECT_EQ(pixelsOf(s), (V{0, 0xABCDEF, 0xABCDEF, 0, 0, 0}));
    EXPECT_TRUE(s.tag.empty());
}

TEST(Surface, CopyFromLooksUpPalettesAndClipsBothPictures) {
    Surface dst = picture24(3, 2, {0, 0, 0, 0, 0, 0});
    Surface pal = test::picture8(2, 1, {0x010203, 0x040506}, {1, 0});
    // The block starts left of the picture and reaches past both pictures. Only destination (0,1)
    // gets a pixel, from source (1,0), whose index 0 looks up 0x010203.
    dst.copyFrom(-1, 1, 5, 5, pal, 0, 0);
    EXPECT_EQ(pixelsOf(dst), (V{0, 0, 0, 0x010203, 0, 0}));

    // Overlapping blocks of one picture copy as if from a snapshot.
    Surface row = picture24(4, 1, {1, 2, 3, 4});
    // Copying forward one pixel at a time in place would give 1,1,1,1.
    row.copyFrom(1, 0, 3, 1, row, 0, 0);
    EXPECT_EQ(pixelsOf(row), (V{1, 1, 2, 3}));
}

TEST(Surface, ResetEmptiesEveryField) {
    Surface s = picture24(2, 1, {1, 2});
    s.tag = "t";
    s.mode = TransMode::alpha;
    s.alpha = 7;
    s.cellCount = 2;
    s.cellTimes = {1, 2};
    s.premultiplied = true;
    s.animStep = -1;
    // After reset, alpha -1, cellCount 1 and animStep 1 are the defaults expected below.
    s.reset();
    EXPECT_FALSE(s.hasPicture());
    EXPECT_TRUE(s.tag.empty() && s.cellTimes.empty());
    EXPECT_EQ(s.mode, TransMode::copy);
    EXPECT_EQ(s.alpha, -1);
    EXPECT_EQ(s.cellCount, 1);
    EXPECT_EQ(s.animStep, 1);
    EXPECT_FALSE(s.premultiplied);
}

}  // namespace
}  // namespace vm

/*
 * Checks the packed-bitmap decoder against hand-built bit streams, against its own encoder and
 * against the baseline decoder, and checks the 24-bit BMP reader and writer. Hand-built streams go
 * through BitWriter. header() puts a 16-bit width and height first. Each channel then gets an
 * 8-bit raw value and 3-bit codes, and each code is followed by deltas of the width it selects.
 * pixel() reads one pixel back in blue, green, red order. makePicture() builds repeatable pictures
 * of three kinds for the round-trip and size checks.
 */
#include "resource/packed_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "resource/bit_writer.h"
#include "resource/bmp24.h"

namespace vm {
namespace {

struct Bgr {
    // The fields are int rather than bytes, so failure output prints numbers instead of
    // characters.
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bgr& p) { return os << "(" << p.b << "," << p.g << "," << p.r << ")"; }

// There is no bounds check: x and y must lie inside the picture, and each pixel is 3 bytes, stored
// blue first.
Bgr pixel(const Bitmap24& b, int x, int y) {
    const uint8_t* p = b.row(y) + x * 3;
    return {p[0], p[1], p[2]};
}

// Both fields are 16 bits wide, high byte first, which is the layout the random-stream test writes
// by hand.
void header(BitWriter& bits, int width, int height) {
    bits.put(static_cast<uint32_t>(width), 16);
    bits.put(static_cast<uint32_t>(height), 16);
}

TEST(PackedBitmap, FiveByOneWalksTheRowAndEachChannelStartsRaw) {
    BitWriter bits;
    header(bits, 5, 1);
    // Blue: raw 10, code 7 with bit 0 (one bit each): +1, 0, +1, +1.
    bits.put(10, 8), bits.put(7, 3), bits.put(0, 1);
    // Blue runs 10, 11, 11, 12, 13, because m=1 adds one and m=0 adds nothing. Red's eight-bit
    // values replace the running value instead of adding to it.
    for (int m : {1, 0, 1, 1}) bits.put(static_cast<uint32_t>(m), 1);
    // Green: raw 20, code 0: nothing changes.
    bits.put(20, 8), bits.put(0, 3);
    // Red: raw 30, code 6 (eight bits each): the values themselves.
    bits.put(30, 8), bits.put(6, 3);
    for (int v : {1, 2, 3, 4}) bits.put(static_cast<uint32_t>(v), 8);
    std::vector<uint8_t> data = bits.finish();
    Bitmap24 out;
    ASSERT_TRUE(decodePackedBitmap(data.data(), data.size(), out));
    ASSERT_EQ(out.width, 5);
    ASSERT_EQ(out.height, 1);
    // Five pixels of 3 bytes make 15, rounded up to a multiple of four.
    EXPECT_EQ(out.stride, 16);
    Bgr expected[] = {{10, 20, 30}, {11, 20, 1}, {11, 20, 2}, {12, 20, 3}, {13, 20, 4}};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(out, x, 0), expected[x]) << "x=" << x;
    // Byte 15 is the single row's only padding byte.
    EXPECT_EQ(out.pixels[15], 0) << "row padding is not written";
}

TEST(PackedBitmap, WidthOneDropsTheValueOfColumnOneButKeepsItsDelta) {
    BitWriter bits;
    header(bits, 1, 3);
    // Code 1 (three bits each): m=7 (+4, column 1, dropped), m=1 (+1), m=2 (-1), m=0 (past the end).
    bits.put(50, 8), bits.put(1, 3);
    // Traced: blue starts at 50, and the +4 meant for the missing column 1 still makes the running
    // value 54. Row 1 adds 1 to give 55, and row 2 takes 1 away to give 54. The expected values
    // follow m odd → +(m+1)/2 and m even → −m/2.
    for (int m : {7, 1, 2, 0}) bits.put(static_cast<uint32_t>(m), 3);
    for (int raw : {60, 70}) bits.put(static_cast<uint32_t>(raw), 8), bits.put(0, 3);
    std::vector<uint8_t> data = bits.finish();
    Bitmap24 out;
    ASSERT_TRUE(decodePackedBitmap(data.data(), data.size(), out));
    EXPECT_EQ(pixel(out, 0, 0), (Bgr{50, 60, 70}));
    EXPECT_EQ(pixel(out, 0, 1), (Bgr{55, 60, 70}));
    EXPECT_EQ(pixel(out, 0, 2), (Bgr{54, 60, 70}));
}

TEST(PackedBitmap, RefusesEmptyAndAbsurdSizesAndShortHeaders) {
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    } cases[] = {
        {"zero width", {0, 0, 0, 5, 1, 2, 3}},
        {"zero height", {0, 5, 0, 0, 1, 2, 3}},
        {"65535 by 65535", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"header cut short", {0, 1, 0}},
        {"nothing", {}},
    };
    for (auto& c : cases) {
        Bitmap24 out;
        // Width is preset to 9 so the check below proves that a refused decode resets it to 0.
        out.width = 9;
        EXPECT_FALSE(decodePackedBitmap(c.data.data(), c.data.size(), out)) << c.what;
        EXPECT_EQ(out.width, 0) << c.what;
        EXPECT_TRUE(out.pixels.empty()) << c.what;
    }
}

TEST(PackedBitmap, AStreamThatEndsEarlyStillFillsThePicture) {
    // After the header every bit reads as 1: raw 255, then code 7 + bit 1
    // (two bits each, m=3: +2) over and over.
    std::vector<uint8_t> data = {0, 3, 0, 2};
    Bitmap24 out;
    // The picture is 3 wide and 2 high. Traced: 255, then +2 per pixel wrapping mod 256 gives 1
    // and 3 along row 0, then 5, 7, 9 from column 2 back to column 0 on row 1.
    ASSERT_TRUE(decodePackedBitmap(data.data(), data.size(), out));
    EXPECT_EQ(pixel(out, 0, 0), (Bgr{255, 255, 255}));
    EXPECT_EQ(pixel(out, 2, 0), (Bgr{3, 3, 3}));
    EXPECT_EQ(pixel(out, 2, 1), (Bgr{5, 5, 5})) << "row 1 runs right to left";
    EXPECT_EQ(pixel(out, 0, 1), (Bgr{9, 9, 9}));
}

Bitmap24 makePicture(int width, int height, int kind) {
    Bitmap24 b = Bitmap24::blank(width, height);
    // The seed comes from the size and kind, so every run builds the same picture.
    std::mt19937 rng(static_cast<unsigned>(width * 131 + height * 7 + kind));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k) {
                // Kind 2 flips between 250 and 3 every four columns and every row, so its deltas
                // are large and wrap past 255.
                int v = kind == 0 ? static_cast<int>(rng() & 0xFF)                // noise: raw groups
                        : kind == 1 ? (x * 3 + y * 5 + k * 40 + static_cast<int>(rng() % 3))  // gentle slopes
                                    : ((x / 4 + y) % 2 ? 250 : 3);                 // hard edges, wrapping deltas
                b.row(y)[x * 3 + k] = static_cast<uint8_t>(v);
            }
    return b;
}

TEST(PackedBitmap, EncoderRoundTripsPixelForPixel) {
    struct Case {
        int width, height, kind;
    } cases[] = {
        {1, 1, 0}, {1, 7, 1}, {5, 1, 2}, {2, 2, 0}, {7, 3, 0}, {33, 17, 1}, {64, 9, 2}, {13, 11, 1},
        // Long enough for the unchecked reads, many decoding chunks and 16-pixel row blocks.
        {157, 91, 0}, {157, 91, 1}, {160, 64, 2}, {1, 9000, 1},
    };
    for (auto& c : cases) {
        Bitmap24 picture = makePicture(c.width, c.height, c.kind);
        std::vector<uint8_t> packed = encodePackedBitmap(picture);
        // Whole pixel buffers are compared, so padding bytes must match as well.
        for (auto decode : {&decodePackedBitmap, &decodePackedBitmapBaseline}) {
            Bitmap24 back;
            ASSERT_TRUE(decode(packed.data(), packed.size(), back)) << c.width << "x" << c.height;
            EXPECT_EQ(back.pixels, picture.pixels) << c.width << "x" << c.height << " kind " << c.kind
                                                   << (decode == &decodePackedBitmap ? "" : " (baseline)");
        }
    }
    Bitmap24 smooth = makePicture(100, 100, 1);
    // A smooth picture must pack below two thirds of its raw size, and an all-zero one below a
    // tenth.
    EXPECT_LT(encodePackedBitmap(smooth).size(), smooth.pixels.size() * 2 / 3) << "small deltas take few bits";
    Bitmap24 flat = Bitmap24::blank(100, 100);
    EXPECT_LT(encodePackedBitmap(flat).size(), flat.pixels.size() / 10) << "unchanged groups take three bits";
    // An empty Bitmap24 encodes to no bytes at all.
    EXPECT_TRUE(encodePackedBitmap(Bitmap24{}).empty());
}

// Damaged streams: random bits after a valid header decode alike on the
// processor's own paths and on the baseline, and into a picture that held
// something else before (the rows' padding comes out zero).
TEST(PackedBitmap, RandomStreamsDecodeAlikeOnEveryPath) {
    std::mt19937 rng(5);
    for (int trial = 0; trial < 40; ++trial) {
        const int width = 1 + static_cast<int>(rng() % 70), height = 1 + static_cast<int>(rng() % 40);
        // There are at least four bytes, so the header always fits and the body is random and of
        // random length.
        std::vector<uint8_t> data(4 + rng() % 4000);
        for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
        // The header is overwritten high byte first with the chosen size, so decoding always
        // succeeds and only the body is damaged.
        data[0] = static_cast<uint8_t>(width >> 8), data[1] = static_cast<uint8_t>(width);
        data[2] = static_cast<uint8_t>(height >> 8), data[3] = static_cast<uint8_t>(height);
        // wide already holds a 90×50 noise picture, so the decoder must resize it and zero its
        // padding; baseline starts empty.
        Bitmap24 wide = makePicture(90, 50, 0), baseline;
        ASSERT_TRUE(decodePackedBitmap(data.data(), data.size(), wide));
        ASSERT_TRUE(decodePackedBitmapBaseline(data.data(), data.size(), baseline));
        EXPECT_EQ(wide.width, width);
        EXPECT_EQ(wide.stride, Bitmap24::strideFor(width));
        ASSERT_EQ(wide.pixels, baseline.pixels) << width << "x" << height << ", " << data.size() << " bytes";
        for (int y = 0; y < height; ++y)
            for (int k = 3 * width; k < wide.stride; ++k) ASSERT_EQ(wide.row(y)[k], 0) << "padding";
    }
}

TEST(Bmp24, ReadsWhatItWritesAndRefusesOtherFiles) {
    Bitmap24 picture = makePicture(6, 4, 0);
    std::vector<uint8_t> file = writeBmp24(picture);
    auto back = readBmp24(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, picture.pixels);

    // Top-down storage (negative height) gives the same picture.
    std::vector<uint8_t> topDown = file;
    int32_t negative = -4;
    // Offset 22 is the BMP info header's height field, and a negative height means rows are stored
    // top first.
    std::memcpy(topDown.data() + 22, &negative, 4);
    // Rows are copied top first into the pixel data at offset 54, matching the negative height.
    for (int y = 0; y < 4; ++y)
        std::memcpy(topDown.data() + 54 + y * picture.stride, picture.row(y), static_cast<size_t>(picture.stride));
    auto flipped = readBmp24(topDown);
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped->pixels, picture.pixels);

    std::vector<uint8_t> eightBit = file;
    // Offset 28 is the bits-per-pixel field; an 8-bit file must be refused.
    eightBit[28] = 8;
    // The file is cut one byte short of its pixel data.
    std::vector<uint8_t> cut(file.begin(), file.end() - 1);
    EXPECT_FALSE(readBmp24(eightBit));
    EXPECT_FALSE(readBmp24(cut));
    EXPECT_FALSE(readBmp24(std::vector<uint8_t>(10, 'B')));
}

}  // namespace
}  // namespace vm

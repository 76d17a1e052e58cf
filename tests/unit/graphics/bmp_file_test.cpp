/*
 * Checks the BMP reader and writer against several sources: pictures made by ImageMagick's convert
 * tool, hand-built files with run-length data, bit fields and damaged headers, and files written
 * by saveBmp compared byte for byte with a layout spelled out field by field. Hand-built files
 * come from handMade and put16/put32. Pictures are compared as 24-bit colours through coloursOf,
 * whatever their depth. Tests that need convert skip themselves when haveConvert cannot run it,
 * and each test works in its own folder from test::freshDir.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <fstream>

#include "graphics/bmp_file.h"
#include "picture_check.h"
#include "pictures.h"
#include "test_support.h"

namespace vm {
namespace {

using V = std::vector<uint32_t>;

// std::system returns 0 only when the shell ran the command and it exited with status 0; the
// output is discarded so the check prints nothing.
bool haveConvert() { return std::system("convert -version >/dev/null 2>&1") == 0; }

// Writes a plain-text PPM (P3, maximum 255) with one pixel per line, as input for convert. Each
// colour must be 0xRRGGBB with a zero top byte, since c >> 16 is written without masking.
void writePpm(const std::string& path, int w, int h, const V& rgb) {
    std::ofstream out(path);
    out << "P3\n" << w << ' ' << h << "\n255\n";
    for (uint32_t c : rgb) out << (c >> 16) << ' ' << ((c >> 8) & 0xFF) << ' ' << (c & 0xFF) << '\n';
}

// Any picture as 24-bit colours, row by row from the top.
V coloursOf(const Surface& s) {
    // Copying into a blank surface of the same size turns palette and 16-bit pictures into the
    // colours pixelsOf reads, so every format is compared the same way.
    Surface rgb;
    rgb.createBlank(s.image.width, s.image.height);
    rgb.copyFrom(0, 0, s.image.width, s.image.height, s, 0, 0);
    return test::pixelsOf(rgb);
}

// Width, height and w × h colours as 0xRRGGBB, row by row from the top, as writePpm expects.
struct Picture {
    int w, h;
    V rgb;
};

Picture manyColours() {  // 24 colours: too many for a 4-bit file
    Picture p{6, 4, {}};
    // Colour i has red i × 10, green 255 − i × 10 and blue (i × 37) mod 256; for i = 7 that is 70,
    // 185, 3. Red alone differs for every i, so all 24 colours are distinct.
    for (uint32_t i = 0; i < 24; ++i) p.rgb.push_back((i * 10) << 16 | (255 - i * 10) << 8 | (i * 37) % 256);
    return p;
}
Picture primaries() {  // channels 0 or 255 only, so 16-bit files keep them exactly
    return {5, 3, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFF0000,
                   0x000000, 0x0000FF, 0xFFFFFF, 0x00FF00, 0xFF00FF, 0x00FFFF}};
}
// Only white and black, so convert can store it as a bilevel 1-bit file.
Picture blackAndWhite() {
    return {5, 3, {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                   0xFFFFFF, 0}};
}

TEST(BmpFile, LoadsFilesMadeByImageMagick) {
    if (!haveConvert()) GTEST_SKIP() << "ImageMagick convert is not installed";
    const std::string dir = test::freshDir("bmp_convert");
    // The 32-bit and 16-bit files are expected back as 24-bit surfaces, while the palette files
    // keep their depth.
    struct Case {
        const char* name;
        Picture picture;
        const char* convertArgs;
        int bitCount;  // after loading
    } cases[] = {
        {"24-bit", manyColours(), "BMP3:", 24},
        {"8-bit", manyColours(), "-type palette -compress none BMP3:", 8},
        {"4-bit", primaries(), "-type palette -compress none BMP3:", 4},
        {"1-bit", blackAndWhite(), "-type bilevel -compress none BMP3:", 1},
        {"32-bit with a version-5 header and bit fields", manyColours(), "-type truecolormatte BMP:", 24},
        {"16-bit 5-6-5", primaries(), "-define bmp:subtype=RGB565 BMP:", 24},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string ppm = dir + "/in" + std::to_string(n) + ".ppm";
        const std::string bmp = dir + "/out" + std::to_string(n++) + ".bmp";
        writePpm(ppm, c.picture.w, c.picture.h, c.picture.rgb);
        // A non-zero status means convert failed, so the case stops before loading a file that may
        // not exist.
        ASSERT_EQ(std::system(("convert " + ppm + " " + c.convertArgs + bmp).c_str()), 0) << c.name;
        Surface s;
        ASSERT_TRUE(loadBmpFile(s, bmp)) << c.name;
        EXPECT_EQ(s.image.bitCount, c.bitCount) << c.name;
        EXPECT_EQ(s.image.width, c.picture.w) << c.name;
        EXPECT_EQ(s.image.height, c.picture.h) << c.name;
        EXPECT_EQ(coloursOf(s), c.picture.rgb) << c.name;
    }
}

// Appends v as two bytes, low byte first, which is BMP's field order; put32 builds four bytes from
// two such halves.
void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// The file layout written out field by field.
std::string expectedFile(const DibImage& img, uint32_t tableEntries) {
    std::string f = "BM";
    // Pixels start after the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry; for 256 entries that is 54 + 1024 = 1078.
    const uint32_t off = 54 + 4 * tableEntries;
    put32(f, off + uint32_t(img.imageBytes()));
    put32(f, 0);
    put32(f, off);
    for (uint32_t v : {40u, uint32_t(img.width), uint32_t(img.height)}) put32(f, v);
    put16(f, 1);
    put16(f, uint32_t(img.bitCount));
    // Compression and image size are expected as 0, then the resolution, biClrUsed as the image
    // holds it, and 0 important colours.
    for (uint32_t v : {0u, 0u, uint32_t(img.xPelsPerMeter), uint32_t(img.yPelsPerMeter), img.clrUsed, 0u}) put32(f, v);
    // Only the first tableEntries palette entries are copied as raw bytes, so a biClrUsed of 2
    // must give a table of 2 entries, not 256.
    f.append(reinterpret_cast<const char*>(img.palette.data()), 4 * tableEntries);
    f.append(reinterpret_cast<const char*>(img.bits.data()), img.bits.size());
    return f;
}

// A BMP with a 40-byte header, `entries` palette entries (entry i is grey i)
// and the given pixel bytes.
std::vector<uint8_t> handMade(int32_t w, int32_t h, int bitCount, uint32_t compression, uint32_t entries,
                              const std::vector<uint8_t>& pixels, const std::vector<uint32_t>& masks = {}) {
    std::string f = "BM";
    // Bit-field masks sit straight after the 40-byte header and before the palette, so both move
    // the pixel offset; with 16 entries and no masks the pixels start at 54 + 64 = 118.
    const uint32_t off = 54 + 4 * uint32_t(masks.size()) + 4 * entries;
    put32(f, off + uint32_t(pixels.size()));
    put32(f, 0);
    put32(f, off);
    for (uint32_t v : {40u, uint32_t(w), uint32_t(h)}) put32(f, v);
    put16(f, 1);
    put16(f, uint32_t(bitCount));
    for (uint32_t v : {compression, uint32_t(pixels.size()), 0u, 0u, entries, 0u}) put32(f, v);
    for (uint32_t m : masks) put32(f, m);
    // Each entry is stored as blue, green, red, 0, all equal to i, so a decoded pixel's grey level
    // gives back its palette index.
    for (uint32_t i = 0; i < entries; ++i) put32(f, i << 16 | i << 8 | i);
    f.append(pixels.begin(), pixels.end());
    return {f.begin(), f.end()};
}

TEST(BmpFile, RunLengthFilesMatchImageMagick) {
    if (!haveConvert()) GTEST_SKIP() << "ImageMagick convert is not installed";
    const std::string dir = test::freshDir("bmp_rle");
    const Picture p = manyColours();
    writePpm(dir + "/in.ppm", p.w, p.h, p.rgb);
    // -compress RLE on a palette BMP3 gives an 8-bit run-length file, which must expand to the
    // same 24 colours.
    ASSERT_EQ(std::system(("convert " + dir + "/in.ppm -type palette -compress RLE BMP3:" + dir + "/rle.bmp").c_str()), 0);
    Surface s;
    ASSERT_TRUE(loadBmpFile(s, dir + "/rle.bmp"));
    EXPECT_EQ(s.image.bitCount, 8);
    EXPECT_EQ(coloursOf(s), p.rgb);
}

// In the delta case 0, 2, 2, 1 moves two pixels right and one row up, so 9 lands at the right end
// of the top row. A delta of 200 rows ends decoding, so the trailing run 2, 8 is never drawn. A
// literal asking for 4 bytes with only one present writes none of them: that top row stays 0, 0.
TEST(BmpFile, DecodesHandMadeRunsAndStaysInsideThePicture) {
    // Grey levels are the palette indices; rows listed from the top.
    struct Case {
        const char* name;
        int w, h, bitCount;
        std::vector<uint8_t> runs;
        V grey;
    } cases[] = {
        {"RLE8 runs, a literal and end of line", 4, 2, 8,
         {3, 7, 0, 0, /* literal of 3, padded */ 0, 3, 1, 2, 3, 0, 0, 1},
         {1, 2, 3, 0, 7, 7, 7, 0}},
        {"RLE8 delta skips pixels", 4, 2, 8, {1, 5, 0, 2, 2, 1, 1, 9, 0, 1}, {0, 0, 0, 9, 5, 0, 0, 0}},
        {"RLE4 alternates nibbles; literal of 3 nibbles", 4, 2, 4,
         {4, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1},
         {3, 4, 5, 0, 1, 2, 1, 2}},
        {"runs past the right edge write nothing there", 3, 1, 8, {255, 6, 0, 4, 1, 2, 3, 4, 0, 1}, {6, 6, 6}},
        {"a delta below the picture ends it", 2, 2, 8, {2, 4, 0, 2, 0, 200, 2, 8}, {0, 0, 4, 4}},
        {"data cut in a literal leaves the rest zero", 2, 2, 8, {2, 4, 0, 0, 0, 4, 1}, {0, 0, 4, 4}},
        {"no end code at all", 2, 2, 8, {1, 3}, {0, 0, 3, 0}},
    };
    // The first case traces as: 3, 7 fills three bottom-row pixels with index 7; 0, 0 ends the
    // line; 0, 3 is a literal 1, 2, 3 padded by one byte to an even length; 0, 1 ends the picture.
    // From the top that gives 1 2 3 0 and 7 7 7 0.
    for (const auto& c : cases) {
        // Compression 1 for 8-bit runs and 2 for 4-bit runs; 16 grey entries cover every index the
        // cases use.
        const auto file = handMade(c.w, c.h, c.bitCount, c.bitCount == 8 ? 1 : 2, 16, c.runs);
        Surface s;
        ASSERT_TRUE(loadBmpMemory(s, file.data(), file.size())) << c.name;
        V expected;
        for (uint32_t g : c.grey) expected.push_back(g << 16 | g << 8 | g);
        if (c.bitCount == 8) {
            EXPECT_EQ(coloursOf(s), expected) << c.name;
        } else {  // 4-bit pictures do not draw; read their nibbles directly

            V got;
            // Rows are stored bottom-up, so y counts down from h − 1 to list the top row first.
            for (int y = c.h - 1; y >= 0; --y)
                for (int x = 0; x < c.w; ++x) {
                    const uint8_t b = s.image.bits[size_t(y) * s.image.stride + x / 2];
                    // Each byte holds two pixels, the left one in the high nibble.
                    const uint32_t g = (x % 2) ? (b & 0x0F) : (b >> 4);
                    got.push_back(g << 16 | g << 8 | g);
                }
            EXPECT_EQ(got, expected) << c.name;
        }
    }
}

TEST(BmpFile, NarrowChannelsWidenAsViewersShowThem) {
    // 16-bit 5-5-5: red 24, green 3, blue 31 -> 198, 24, 255 (truncation gave 197 and 24).
    const uint16_t px = 24 << 10 | 3 << 5 | 31;
    const auto file = handMade(1, 1, 16, 0, 0, {uint8_t(px), uint8_t(px >> 8), 0, 0});
    Surface s;
    ASSERT_TRUE(loadBmpMemory(s, file.data(), file.size()));
    // 0xC618FF is 198, 24, 255: 5-bit 24 becomes 24 × 8 + 24 / 4 = 198, 3 becomes 3 × 8 + 0 = 24,
    // and 31 becomes 255.
    EXPECT_EQ(coloursOf(s), V{0xC618FF});

    // Every 5-bit and 6-bit value against ImageMagick's reading of the same file.
    if (!haveConvert()) GTEST_SKIP() << "ImageMagick convert is not installed";
    std::vector<uint8_t> row;
    for (uint32_t v = 0; v < 64; ++v) {
        // Pixel v puts v mod 32 in red, v in the 6-bit green and 31 − v mod 32 in blue, so the row
        // covers every 5-bit and 6-bit value; for v = 40 that is red 8, green 40, blue 23.
        const uint16_t p565 = uint16_t((v % 32) << 11 | v << 5 | (31 - v % 32));
        row.push_back(uint8_t(p565));
        row.push_back(uint8_t(p565 >> 8));
    }
    const auto fields = handMade(64, 1, 16, 3, 0, row, {0xF800, 0x07E0, 0x001F});
    const std::string dir = test::freshDir("bmp_widen");
    test::writeFile(dir + "/565.bmp", std::string(fields.begin(), fields.end()));
    // convert writes raw 8-bit RGB triples with no header, so the output must be exactly 64 × 3
    // bytes.
    ASSERT_EQ(std::system(("convert " + dir + "/565.bmp -depth 8 rgb:" + dir + "/565.rgb").c_str()), 0);
    const std::string rgb = test::readFile(dir + "/565.rgb");
    ASSERT_EQ(rgb.size(), 64u * 3);
    V reference;
    for (size_t i = 0; i < rgb.size(); i += 3)
        reference.push_back(uint32_t(uint8_t(rgb[i])) << 16 | uint32_t(uint8_t(rgb[i + 1])) << 8 | uint8_t(rgb[i + 2]));
    ASSERT_TRUE(loadBmpMemory(s, fields.data(), fields.size()));
    EXPECT_EQ(coloursOf(s), reference);
}

TEST(BmpFile, TallAndWidePicturesFitTheMemoryBudget) {
    // These load while 16384 × 16384 × 3 = 805306368 bytes is refused below, so the limit falls on
    // total bytes and not on either side. The files hold no pixel bytes at all, so they also rely
    // on short data being zero-filled.
    for (auto [w, h] : {std::pair{2, 17000}, std::pair{20000, 2}}) {
        const auto file = handMade(w, h, 24, 0, 0, {});
        Surface s;
        ASSERT_TRUE(loadBmpMemory(s, file.data(), file.size())) << w << "x" << h;
        EXPECT_EQ(s.image.height, h);
        EXPECT_EQ(s.image.width, w);
    }
}

TEST(BmpFile, SavesTheFixedLayoutAndLoadsItBack) {
    const std::string dir = test::freshDir("bmp_save");
    Surface rgb = test::picture24(5, 3, primaries().rgb);  // 15 bytes a row, padded to 16
    // A non-zero resolution shows whether xPelsPerMeter reaches the written header.
    rgb.image.xPelsPerMeter = 2835;
    Surface pal = test::picture8(3, 2, {0x010203, 0x040506}, {0, 1, 1, 0, 0, 1});
    Surface fewColours = pal;
    // With clrUsed 0 the writer must emit all 256 table entries; with clrUsed 2, only two.
    fewColours.image.clrUsed = 2;
    struct Case {
        const char* name;
        const Surface* surface;
        uint32_t tableEntries;
    } cases[] = {{"24-bit", &rgb, 0}, {"8-bit, all 256 entries", &pal, 256}, {"8-bit, biClrUsed 2", &fewColours, 2}};
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name + ".bmp";
        ASSERT_TRUE(saveBmp(*c.surface, path)) << c.name;
        EXPECT_EQ(test::readFile(path), expectedFile(c.surface->image, c.tableEntries)) << c.name;
        Surface back;
        ASSERT_TRUE(loadBmpFile(back, path)) << c.name;
        EXPECT_TRUE(test::samePicture(back, *c.surface, c.name));
        EXPECT_EQ(coloursOf(back), coloursOf(*c.surface)) << c.name;
    }
}

TEST(BmpFile, FailedSaveKeepsThePreviousFile) {
    const std::string dir = test::freshDir("bmp_keep");
    // Content that is not a BMP shows whether either failed save replaced the file.
    test::writeFile(dir + "/x.bmp", "previous");
    Surface empty;
    EXPECT_FALSE(saveBmp(empty, dir + "/x.bmp"));
    EXPECT_FALSE(saveBmp(test::filled24(2, 2, 0), dir + "/missing-folder/x.bmp"));
    EXPECT_EQ(test::readFile(dir + "/x.bmp"), "previous");
}

TEST(BmpFile, TopDownRowsAreTurnedBottomUp) {
    Surface s = test::picture24(2, 2, {1, 2, 3, 4});
    // A 2 × 2 24-bit picture stored bottom-up in rows of 6 bytes padded to 8.
    std::vector<uint8_t> file = encodeBmp(s.image);
    const int32_t minus2 = -2;
    // The height at offset 22 becomes −2, and the two 8-byte rows at 54 and 62 swap places, so the
    // file now holds the same picture top-down.
    std::memcpy(file.data() + 22, &minus2, 4);
    std::swap_ranges(file.begin() + 54, file.begin() + 62, file.begin() + 62);
    Surface back;
    ASSERT_TRUE(loadBmpMemory(back, file.data(), file.size()));
    EXPECT_EQ(test::pixelsOf(back), (V{1, 2, 3, 4}));
}

TEST(BmpFile, ShortPixelDataKeepsWhatIsThereAndZeroesTheRest) {
    // Rows from the top: 1 2 3 / 4 5 6; stored bottom-up, so "4 5 6" comes first.
    const std::vector<uint8_t> good = encodeBmp(test::picture24(3, 2, {1, 2, 3, 4, 5, 6}).image);
    struct Case {
        size_t pixelBytes;
        V rgb;
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0}},
        {7, {0, 0, 0, 4, 5, 0x000006}},  // two whole pixels and one byte (blue) of the third
        {12, {0, 0, 0, 4, 5, 6}},
        {15, {1, 0, 0, 4, 5, 6}},
    };
    // Only the first 54 + pixelBytes bytes are given. Rows are 9 bytes plus 3 padding: 7 bytes
    // give pixels 4 and 5 and the blue byte of 6, which is 6 itself; 12 give the whole bottom row;
    // 15 add the top row's first pixel.
    for (const auto& c : cases) {
        Surface s;
        ASSERT_TRUE(loadBmpMemory(s, good.data(), 54 + c.pixelBytes)) << c.pixelBytes;
        EXPECT_EQ(coloursOf(s), c.rgb) << c.pixelBytes;
    }
}

TEST(BmpFile, RefusesDamagedAndAbsurdFiles) {
    Surface s = test::picture24(3, 2, {1, 2, 3, 4, 5, 6});  // rows of 9 bytes + 3 padding
    const std::vector<uint8_t> good = encodeBmp(s.image);
    // memcpy writes v in the machine's byte order at offset 0 (signature), 14 (header size), 18
    // (width), 22 (height) or 28 (bits per pixel).
    auto patched = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> f = good;
        std::memcpy(f.data() + at, &v, 4);
        return f;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"not BM", patched(0, 0x4141)},
        {"100000 × 100000, past the byte limit", [&] {
             auto f = patched(18, 100000);
             std::memcpy(f.data() + 22, "\xA0\x86\x01\x00", 4);
             return f;
         }()},
        {"width 0", patched(18, 0)},
        {"negative width", patched(18, uint32_t(-3))},
        {"height INT_MIN", patched(22, uint32_t(INT_MIN))},
        {"16384 × 16384 24-bit, past the byte limit", [&] {
             auto f = patched(18, 16384);
             std::memcpy(f.data() + 22, "\x00\x40\x00\x00", 4);
             return f;
         }()},
        {"header size 12", patched(14, 12)},
        {"header size past the end", patched(14, 0x7FFFFFFF)},
        {"7 bits per pixel", patched(28, 0x00010007)},
    };
    for (const auto& c : cases) EXPECT_FALSE(loadBmpMemory(s, c.bytes.data(), c.bytes.size())) << c.name;
    // s held a 3 × 2 picture before these loads, so a refused load leaves the surface empty rather
    // than keeping the old picture.
    EXPECT_FALSE(s.hasPicture());

    // Cut short in the headers: refused.
    for (size_t n = 0; n < 54; ++n) EXPECT_FALSE(loadBmpMemory(s, good.data(), n)) << "cut to " << n << " bytes";
    EXPECT_FALSE(loadBmpFile(s, test::freshDir("bmp_missing") + "/none.bmp"));
}

}  // namespace
}  // namespace vm

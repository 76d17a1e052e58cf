// Image utility commands: the files they write and the pictures they change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "graphics/bmp_file.h"
#include "graphics/image_utils.h"
#include "scene_rig.h"
#include "test_support.h"

namespace vm::test {
namespace {

// Drives the image utility script commands through whole game runs and checks the files they leave
// in the game folder or the pictures they change in place. Fixtures are written as BMP files, a
// script runs through runIn, and the results are read back with loadBmp and compared pixel by
// pixel as 0xRRGGBB. runIn checks for a clean exit but still returns the run, so a test can look
// at the engine and the window afterwards. Two tests call the utility functions directly on
// surfaces in memory instead of through a script.
Surface loadBmp(const std::string& path) {
    Surface s;
    loadBmpFile(s, path);
    return s;
}

GameRun runIn(const std::string& dir, const std::string& body) {
    GameRun r = runGameBody(dir, body);
    EXPECT_EQ(r.exitCode, 0) << body << "\n" << r.errorCaption << ": " << r.errorMessage;
    return r;
}

TEST(ImageUtils, Bw2aMakesAMaskAndTrimsTransparentBorders) {
    // 6 × 3 renders: columns 0 and 5 transparent (black on black, white on
    // white), row 0 transparent; the rest a half-transparent grey and an opaque red.
    const std::string dir = freshDir("bw2a");
    Surface black = solid(6, 3, 0x000000), white = solid(6, 3, 0xFFFFFF);
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 5; ++x) {
            setPixel(black, x, y, x < 3 ? 0x202020 : 0xFF0000);
            setPixel(white, x, y, x < 3 ? 0xA0A0A0 : 0xFF0000);
        }
    }
    writeBmp(dir + "/ch_b.bmp", black);
    writeBmp(dir + "/ch_w.bmp", white);
    // The command gets only the stem ch, reads ch_b.bmp and ch_w.bmp, and writes out/ch.bmp.
    runIn(dir, "bw2a \"ch\"");
    const Surface out = loadBmp(dir + "/out/ch.bmp");
    // Trimming keeps columns 1..4 and rows 1..2, which is 4 × 2. The colour part and the mask sit
    // side by side, so the output is 8 × 2.
    ASSERT_EQ(out.image.width, 8);
    ASSERT_EQ(out.image.height, 2);
    // Colour comes from the black render. The mask half starts at x 4, so (4,0) is the mask of
    // colour pixel (0,0).
    EXPECT_EQ(pixel(out, 0, 0), 0x202020u);
    EXPECT_EQ(pixel(out, 3, 1), 0xFF0000u);
    EXPECT_EQ(pixel(out, 4, 0), 0x808080u) << "(0xA0 × 3 − 0x20 × 3) / 3";
    EXPECT_EQ(pixel(out, 7, 1), 0u) << "equal renders are opaque";
}

TEST(ImageUtils, Bw2aTrimsNothingWhenOnlyOneSideIsTransparent) {
    const std::string dir = freshDir("bw2a_one_side");
    Surface black = solid(4, 2, 0x000000), white = solid(4, 2, 0xFFFFFF);
    // Only column 0 differs between the renders, so it is transparent in every row while columns
    // 1..3 stay opaque black.
    for (int x = 1; x < 4; ++x)
        for (int y = 0; y < 2; ++y) setPixel(white, x, y, 0x000000);
    writeBmp(dir + "/a_b.bmp", black);
    writeBmp(dir + "/a_w.bmp", white);
    // bw2a2 takes a white picture as the second render: black is transparent there.
    Surface render = solid(4, 2, 0x000000);
    setPixel(render, 1, 0, 0xFF0000);
    writeBmp(dir + "/b_b.bmp", render);
    runIn(dir, "bw2a \"a\"\nbw2a2 \"b\"");
    // The transparent column lies on the left side alone, so it is kept and the 4-wide picture
    // doubles to 8.
    EXPECT_EQ(loadBmp(dir + "/out/a.bmp").image.width, 8);
    const Surface b = loadBmp(dir + "/out/b.bmp");
    // Columns 0 and 3 are transparent and lie on both sides, so both go and 2 columns remain,
    // doubled to 4. Row 1 is transparent only at the bottom, so it stays and (3,1) can be read.
    ASSERT_EQ(b.image.width, 4);
    EXPECT_EQ(pixel(b, 0, 0), 0xFF0000u);
    EXPECT_EQ(pixel(b, 2, 0), 0xAAAAAAu) << "(3 × 255 − 255) / 3";
    // A mask of 0xFFFFFF marks a fully transparent pixel, the other end from 0 for opaque.
    EXPECT_EQ(pixel(b, 3, 1), 0xFFFFFFu);
}

TEST(ImageUtils, ChainbmpBuildsAStripOldestOnTheLeft) {
    const std::string dir = freshDir("chainbmp");
    writeBmp(dir + "/a.bmp", solid(2, 3, 0xAA0000));
    writeBmp(dir + "/b.bmp", solid(3, 3, 0x00BB00));
    writeBmp(dir + "/c.bmp", solid(1, 3, 0x0000CC));
    runIn(dir, "chainbmp \"a.bmp\"\nchainbmp \"b.bmp\"\nchainbmp \"c.bmp\"");
    const Surface out = loadBmp(dir + "/out.bmp");
    // The widths add up as 2 + 3 + 1: a fills x 0..1, b fills x 2..4 and c fills x 5.
    ASSERT_EQ(out.image.width, 6);
    EXPECT_EQ(pixel(out, 1, 2), 0xAA0000u);
    EXPECT_EQ(pixel(out, 2, 0), 0x00BB00u);
    EXPECT_EQ(pixel(out, 5, 1), 0x0000CCu);
}

TEST(ImageUtils, BmpcutWritesOneFilePerPiece) {
    const std::string dir = freshDir("bmpcut");
    Surface picture = solid(200, 100, 0x101010);
    picture.fill(100, 50, 200, 100, 0xEEEEEE);
    writeBmp(dir + "/x.bmp", picture);
    // Cuts x.bmp into 2 × 2 pieces named _x.bmp plus two index digits, so 200 × 100 gives four
    // pieces of 100 × 50.
    runIn(dir, "bmpcut \"x.bmp\",2,2");
    for (const char* name : {"_x.bmp00.bmp", "_x.bmp10.bmp", "_x.bmp01.bmp", "_x.bmp11.bmp"}) {
        const Surface piece = loadBmp(dir + "/" + name);
        EXPECT_EQ(piece.image.width, 100) << name;
        EXPECT_EQ(piece.image.height, 50) << name;
    }
    // Only piece 11 covers the light bottom-right quarter filled above; piece 10 lies outside it.
    EXPECT_EQ(pixel(loadBmp(dir + "/_x.bmp11.bmp"), 0, 0), 0xEEEEEEu);
    EXPECT_EQ(pixel(loadBmp(dir + "/_x.bmp10.bmp"), 0, 0), 0x101010u);
}

TEST(ImageUtils, ScreenshotsAverageTheDisplayAndAreSavedOnce) {
    const std::string dir = freshDir("screenshot");
    // getscreenshot 32,24 scales the whole display into a 32 × 24 picture. The first
    // savescreenshot writes it and gives it up.
    GameRun r = runIn(dir,
                      "bg #ff0000,1\ngetscreenshot 32,24\nsavescreenshot \"a.bmp\"\nsavescreenshot \"b.bmp\"\n"
                      "drawfill 0,0,255\ngetscreenshot 1,1\nsavescreenshot2 \"c.bmp\"");
    const Surface a = loadBmp(dir + "/a.bmp");
    EXPECT_EQ(a.image.width, 32);
    EXPECT_EQ(pixel(a, 31, 23), 0xFF0000u);
    EXPECT_FALSE(std::filesystem::exists(dir + "/b.bmp")) << "the second save has no picture";
    EXPECT_EQ(pixel(loadBmp(dir + "/c.bmp"), 0, 0), 0x0000FFu);
    EXPECT_TRUE(r.engine->scene.screenshot.hasPicture()) << "savescreenshot2 keeps it";
    // Halving a 2 × 2 picture averages its four pixels.
    Surface from = solid(2, 2, 0x000000), to;
    setPixel(from, 0, 0, 0xFF0000);
    setPixel(from, 1, 1, 0x00FF80);
    to.createBlank(1, 1);
    stretchSmooth(from, {0, 0, 2, 2}, to, {0, 0, 1, 1});
    // Each channel is averaged over four pixels and rounded. Red 255 / 4 = 63.75 gives 0x40, green
    // the same, and blue 128 / 4 gives 0x20.
    EXPECT_EQ(pixel(to, 0, 0), 0x404020u);
}

TEST(ImageUtils, RgbGradationColoursTheKeyPixelsTopToBottom) {
    // One alpha cell: colour half 2 × 5 with key pixels in rows 1..3 of column 0.
    Surface s = solid(4, 5, 0x808080);
    s.mode = TransMode::alpha;
    for (int y = 1; y <= 3; ++y) setPixel(s, 0, y, 0x00FF00);
    // The key colour 0x00FF00 becomes a gradient from 0x0000FF in its first row to 0xFF0000 in its
    // last. 77 goes into the matching mask pixel.
    keyColourGradient(s, 0x0000FF, 0xFF0000, 0x00FF00, 77);
    EXPECT_EQ(pixel(s, 0, 1), 0x0000FFu);
    // Row 2 is halfway between rows 1 and 3: 255 / 2 = 127, which is 0x7F for both red and blue.
    EXPECT_EQ(pixel(s, 0, 2), 0x7F007Fu);
    EXPECT_EQ(pixel(s, 0, 3), 0xFF0000u);
    // 77 is 0x4D. The cell is 2 wide, so the mask of (0,2) is at (2,2).
    EXPECT_EQ(pixel(s, 2, 2), 0x4D4D4Du) << "the mask pixel one drawn cell to the right";
    EXPECT_EQ(pixel(s, 1, 2), 0x808080u);
    EXPECT_EQ(pixel(s, 0, 0), 0x808080u);
    // A key colour in one row only takes the first colour.
    Surface one = solid(2, 2, 0x808080);
    setPixel(one, 0, 1, 0x00FF00);
    // When the first and last key rows are the same row, that row gets the first colour.
    keyColourGradient(one, 0x123456, 0xFFFFFF, 0x00FF00, 0);
    EXPECT_EQ(pixel(one, 0, 1), 0x123456u);
}

TEST(ImageUtils, GrptestWritesTheDifferenceHistogram) {
    const std::string dir = freshDir("grptest");
    Surface picture = solid(2, 1, 0x000000);
    setPixel(picture, 0, 0, 0x030201);
    writeBmp(dir + "/g.bmp", picture);
    // out.txt gives the quoted file name, then one line for each difference value with its count,
    // in ascending order and ending in CR LF. Each difference here occurs once.
    runIn(dir, "grptest \"g.bmp\"");
    // Blue 1, 0; green 2, 0; red 3, 0: differences 1, -1, 2, -2, 3, -3.
    EXPECT_EQ(readFile(dir + "/out.txt"),
              "\"g.bmp\" \x89\xf0\x90\xcd\x8c\x8b\x89\xca\r\n-3 = 1\r\n-2 = 1\r\n-1 = 1\r\n1 = 1\r\n2 = 1\r\n3 = 1\r\n");
}

TEST(ImageUtils, ConvgifPutsTheFirstFrameIntoTheBackground) {
    const std::string dir = freshDir("convgif");
    // Builds a 4 × 3 red GIF with a blue pixel at (1,1) using ImageMagick. The test is skipped
    // where convert is absent or fails.
    const std::string make = "convert -size 4x3 xc:'#ff0000' -fill '#0000ff' -draw 'point 1,1' " + dir + "/p.gif";
    if (std::system(("command -v convert >/dev/null && " + make).c_str()) != 0) GTEST_SKIP() << "no ImageMagick";
    GameRun r = runIn(dir, "bg #00ff00,1\nconvgif \"p.gif\"\nrepaint");
    // The frame is drawn at the top-left of the background. x 4 is past its 4 columns, so the
    // green background shows there.
    EXPECT_EQ(r.platform->windowPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(r.platform->windowPixel(1, 1), 0x0000FFu);
    EXPECT_EQ(r.platform->windowPixel(4, 0), 0x00FF00u);
    // The tag still names the colour: convgif changes the background picture but not its tag.
    EXPECT_EQ(r.engine->scene.bgTag, "#00ff00");
}

}  // namespace
}  // namespace vm::test

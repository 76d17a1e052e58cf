#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/common/cursor_file.h"
#include "test_support.h"

namespace vm::test {
namespace {

// A 4x2 icon made by ImageMagick: red with its right half transparent.
TEST(CursorFile, DecodesAnIconWithItsMask) {
    std::string dir = freshDir("cursor_file");
    std::string cmd = "convert -size 4x2 xc:red -alpha set -region 2x2+2+0 -alpha transparent " + dir +
                      "/c.ico 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "ImageMagick is not installed";
    std::optional<CursorImage> img = loadCursorFile(dir + "/c.ico");
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 4);
    ASSERT_EQ(img->height, 2);
    EXPECT_EQ(img->argb[0], 0xFFFF0000u);
    EXPECT_EQ(img->argb[3] >> 24, 0u);
    EXPECT_EQ(img->argb[5], 0xFFFF0000u);
}

TEST(CursorFile, RefusesDamagedFiles) {
    std::vector<uint8_t> header = {0, 0, 2, 0, 1, 0, 32, 32, 0, 0, 1, 1, 0xFF, 0xFF, 0, 0, 22, 0, 0, 0};
    EXPECT_FALSE(decodeCursorFile(header));  // shorter than its directory
    header.resize(22 + 40, 0);
    header[14] = 40;  // the entry's size
    EXPECT_FALSE(decodeCursorFile(header));  // its bitmap is empty
    std::vector<uint8_t> riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'C', 'O', 'N', 'i', 'c', 'o', 'n', 0xFF, 0xFF, 0, 0};
    EXPECT_FALSE(decodeCursorFile(riff));
    EXPECT_FALSE(decodeCursorFile({}));
}

}  // namespace
}  // namespace vm::test

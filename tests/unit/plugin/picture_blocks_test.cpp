// The blocks an image reader hands over are checked before they are read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "../graphics/pictures.h"
#include "graphics/bmp_file.h"
#include "plugin/susie_picture.h"
#include "velmora/plugin.h"

namespace vm::test {
namespace {

struct Blocks {
    VelmBitmapInfoHeader header{40, 16, 16, 1, 24, 0, 0, 0, 0, 0, 0};
    size_t paletteEntries = 0;
    size_t pixelBytes = 16 * 48;

    // Fresh malloc'd blocks as a reader would return them.
    PictureBlocks make() const {
        void* info = std::calloc(1, 40 + 4 * paletteEntries);
        std::memcpy(info, &header, 40);
        uint8_t* pixels = static_cast<uint8_t*>(std::calloc(1, pixelBytes));
        for (size_t i = 0; i < pixelBytes; ++i) pixels[i] = static_cast<uint8_t>(i + 1);
        return PictureBlocks(info, pixels);
    }
};

TEST(PictureBlocks, AGoodPictureLoads) {
    Blocks b;
    PictureBlocks blocks = b.make();
    const std::vector<uint8_t> file = pictureBlocksAsBmp(blocks);
    Surface s;
    ASSERT_TRUE(loadBmpMemory(s, file.data(), file.size()));
    // Bottom row first: bytes 1 2 3 are the bottom-left pixel (B G R); the
    // top row starts at byte 720.
    EXPECT_EQ(pixelAt(s, 0, 15), 0x030201u);
    EXPECT_EQ(pixelAt(s, 1, 0), 0xD6D5D4u);
}

TEST(PictureBlocks, DamagedOrShortBlocksAreRefused) {
    struct Case {
        const char* what;
        Blocks blocks;
    } cases[] = {
        {"pixels shorter than the rows", [] { Blocks b; b.pixelBytes = 400; return b; }()},
        {"zero width", [] { Blocks b; b.header.width = 0; return b; }()},
        {"huge height", [] { Blocks b; b.header.height = 1 << 30; return b; }()},
        {"compressed", [] { Blocks b; b.header.compression = 1; return b; }()},
        {"colour table missing", [] { Blocks b; b.header.bitCount = 8; return b; }()},
        {"too many colours", [] { Blocks b; b.header.bitCount = 8; b.header.clrUsed = 100000; b.paletteEntries = 256; return b; }()},
    };
    for (const Case& c : cases) {
        PictureBlocks blocks = c.blocks.make();
        EXPECT_TRUE(pictureBlocksAsBmp(blocks).empty()) << c.what;
    }
    PictureBlocks none(nullptr, nullptr);
    EXPECT_TRUE(pictureBlocksAsBmp(none).empty());
}

}  // namespace
}  // namespace vm::test

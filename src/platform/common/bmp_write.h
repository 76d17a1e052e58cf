// Writing BMP files: the one encoder behind screenshots, saved surfaces and
// the packer's unpacked bitmaps.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// A picture as a BMP file stores it: rows bottom-up, `stride` bytes apart
// (a multiple of 4), then the colour table for depths up to 8 bits.
struct BmpLayout {
    int width = 0, height = 0;
    int bitCount = 24;
    int stride = 0;
    const uint8_t* bits = nullptr;       // height × stride bytes
    std::span<const uint8_t> palette;    // 4 bytes (B G R 0) per entry
    uint32_t clrUsed = 0;                // entries the header announces (0: all)
    int32_t xPelsPerMeter = 2835, yPelsPerMeter = 2835;  // 72 dpi
    // The header's image size; an uncompressed file may leave it 0, and the
    // surfaces a game saves keep that layout.
    bool statesImageSize = true;
};

// The whole file (BITMAPINFOHEADER, uncompressed); empty for an empty picture.
std::vector<uint8_t> encodeBmp(const BmpLayout& picture);

}  // namespace vm

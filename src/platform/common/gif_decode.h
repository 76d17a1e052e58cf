// GIF pictures (the first frame), decoded with giflib behind this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vm {

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;  // rows top-down, 3 bytes a pixel (B, G, R), no padding
};

// The first frame of a GIF file on the logical screen, transparent pixels
// black. False for a missing, damaged or absurdly large file.
bool decodeGifFile(const std::string& path, DecodedPicture& out);

}  // namespace vm

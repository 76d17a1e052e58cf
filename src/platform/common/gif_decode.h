// GIF pictures (the first frame), decoded with giflib behind this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vm {

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;  // rows top-down, 3 bytes a pixel (B, G, R), no padding
};

// The first frame of a GIF on its logical screen, transparent pixels black.
// False for damaged or absurdly large data.
bool decodeGif(const uint8_t* data, size_t size, DecodedPicture& out);
// As decodeGif for a whole file; false when it is missing or too large.
bool decodeGifFile(const std::string& path, DecodedPicture& out);

}  // namespace vm

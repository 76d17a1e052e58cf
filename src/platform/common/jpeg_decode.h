// JPEG decoding (libjpeg-turbo behind this header). The result is laid out
// like a 24-bit BMP picture, so it can become a surface as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vm {

struct DecodedPicture {
    int width = 0, height = 0;
    int stride = 0;               // bytes a row, a multiple of 4
    std::vector<uint8_t> pixels;  // rows bottom-up, bytes B G R
};

// Decodes a whole JPEG file image at its pixel size, upright. False when the
// data is not a JPEG this decoder reads, or when the picture would be wider
// or higher than maxSide or need more than maxBytes of pixels.
bool decodeJpeg(const uint8_t* data, size_t size, int maxSide, size_t maxBytes, DecodedPicture& out);

}  // namespace vm

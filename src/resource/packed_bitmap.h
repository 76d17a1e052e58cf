// Decoders of compressed archive entries: the packed bitmap (type 1 and loose
// ".spb" files) and LZSS (type 2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vm {

// A decoded 24-bit picture: rows bottom-up, bytes B G R, each row `stride`
// bytes (4-byte aligned), the layout of a 24-bit surface.
struct Bitmap24 {
    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> pixels;
};

// False (and `out` empty) when the sizes are absurd or the data too short
// for its header; otherwise fills the whole picture.
bool decodePackedBitmap(const uint8_t* data, size_t size, Bitmap24& out);

}  // namespace vm

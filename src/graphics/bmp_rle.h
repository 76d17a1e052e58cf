// Run-length compressed BMP pixels (8 bits per pixel as RLE8, 4 as RLE4).
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/surface.h"

namespace vm {

// Decodes the runs at `data` into the palette picture `img` (created blank,
// rows bottom-up as the file stores them). Runs and deltas that reach past
// the picture write nothing there; a damaged or short stream ends the decode
// and leaves the rest as it was.
void decodeBmpRle(const uint8_t* data, size_t size, int bitCount, DibImage& img);

}  // namespace vm

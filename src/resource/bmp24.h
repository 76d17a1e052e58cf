// The least of the BMP format the packer needs: uncompressed 24-bit pictures
// in and out. Other depths are not read (such files are packed as bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "resource/packed_bitmap.h"

namespace vm {

// The picture of an uncompressed 24-bit BMP file, or nullopt for any other
// kind of file, a damaged one, or one larger than kMaxPackedPixels.
std::optional<Bitmap24> readBmp24(std::span<const uint8_t> file);

// A BMP file (BITMAPINFOHEADER, bottom-up rows) of the picture.
std::vector<uint8_t> writeBmp24(const Bitmap24& picture);

}  // namespace vm

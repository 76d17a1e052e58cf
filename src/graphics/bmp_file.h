// BMP files in and out of surfaces. Loading accepts 1-, 4-, 8- and 24-bit
// pictures as they are and turns 16- and 32-bit ones into 24-bit; a damaged
// or absurdly large file is refused, never trusted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace vm {

// Resets the surface and loads a whole BMP file image into it. False (the
// surface left empty) when the data is not a usable BMP. Run-length-coded
// pictures load at their size with blank pixels.
bool loadBmpMemory(Surface& s, const uint8_t* data, size_t size);

// As loadBmpMemory from a file; false when the file is missing or unusable.
bool loadBmpFile(Surface& s, const std::string& path);

// The file image of a picture: 14-byte file header, 40-byte info header,
// colour table, then the rows bottom-up as stored.
std::vector<uint8_t> encodeBmp(const DibImage& image);

// Writes encodeBmp() to `path`; false when it cannot be written, in which
// case a file already there is left as it was.
bool saveBmp(const Surface& s, const std::string& path);

}  // namespace vm

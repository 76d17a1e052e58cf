// Writing a picture as a file: 24-bit BMP or PNG. Used for the headless
// backend's screenshots; the engine's own save pictures have their own writer.
#pragma once

#include <string>

#include "platform/platform.h"

namespace vm {

// The complete file bytes of an uncompressed 24-bit bottom-up BMP; empty for
// an empty picture.
std::string encodeBmp(const PixelView& picture);
// The complete file bytes of an 8-bit RGB PNG; empty for an empty picture or
// if libpng fails.
std::string encodePng(const PixelView& picture);

// PNG when `path` ends in ".png" (any case), BMP otherwise. False when the
// file could not be written; a previous file of that name is then kept.
bool writeImageFile(const std::string& path, const PixelView& picture);

}  // namespace vm

// loadImage: the one way a picture gets into a surface from an image tag.
#pragma once

#include <string>
#include <string_view>

#include "graphics/surface.h"

namespace vm {

struct Engine;

enum class MissingImage {
    Report,      // a missing file is a script error (unless jpegmode or noloaderror)
    BlankCursor  // the click-wait cursors: a missing file gives a blank 2×2 picture, silently
};

// Loads the picture a tag names into `s`, or only rewinds its animation when
// `s` already holds that very tag. Reports errors itself.
void loadImage(Engine& e, Surface& s, std::string_view tag, MissingImage onMissing = MissingImage::Report);

// The tag tried again in jpegmode: ".bmp" after the last '.' becomes ".jpg".
std::string jpegRetryTag(std::string_view tag);

}  // namespace vm

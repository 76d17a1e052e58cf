// Finding the file an image tag names (loose file, archive entry, extracted
// resource) and decoding it by its extension.
#pragma once

#include <string>

#include "graphics/surface.h"

namespace vm {

struct Engine;

enum class ImageSearch {
    Loaded,
    DecodeFailed,  // found, but no picture came out of it
    CannotOpen,    // no decoder for the extension, or the file cannot be read
    NotFound,      // neither a loose file nor a resource
    NotInArchive   // a JPEG or BMP name the archives do not hold
};

// Decodes the named picture into `pic` (only its image matters). Errors of
// the archive and JPEG paths that are always fatal are reported here.
ImageSearch findAndDecodeImage(Engine& e, Surface& pic, const std::string& name);

}  // namespace vm

// JPEG files through our decoder wrapper with the engine's picture limits.
#include <cstddef>
#include <cstdint>

#include "graphics/surface.h"
#include "platform/common/jpeg_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::DecodedPicture d;
    if (!vm::decodeJpeg(data, size, vm::kMaxPictureSide, vm::kMaxPictureBytes, d)) return 0;
    // What the wrapper promises: a bottom-up 24-bit picture of stride × height bytes.
    if (d.width <= 0 || d.height <= 0 || d.stride < 3 * d.width ||
        d.pixels.size() != static_cast<size_t>(d.stride) * static_cast<size_t>(d.height))
        __builtin_trap();
    return 0;
}

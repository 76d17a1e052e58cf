// GIF decoding (convgif) from untrusted bytes.
#include <cstddef>
#include <cstdint>

#include "platform/common/gif_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::DecodedPicture picture;
    // Traps when decoding reports success but bgr does not hold exactly width × height × 3 bytes.
    if (vm::decodeGif(data, size, picture) && picture.bgr.size() != size_t(picture.width) * picture.height * 3)
        __builtin_trap();
    return 0;
}

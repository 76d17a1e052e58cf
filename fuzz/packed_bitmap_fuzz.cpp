// Packed bitmaps: any header and stream, decoded alike with and without the
// processor's run-time paths, and the encoder's promise that a decoded
// picture packs and decodes to the same pixels.
#include <cstdint>
#include <cstdlib>

#include "resource/packed_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The size limit itself is a unit test; huge pictures only slow the search.
    if (size >= 4 && uint64_t(data[0] << 8 | data[1]) * uint64_t(data[2] << 8 | data[3]) > (1 << 14)) return 0;
    vm::Bitmap24 picture;
    if (!vm::decodePackedBitmap(data, size, picture)) return 0;
    if (picture.pixels.size() != static_cast<size_t>(picture.stride) * picture.height) abort();
    vm::Bitmap24 baseline;
    if (!vm::decodePackedBitmapBaseline(data, size, baseline) || baseline.pixels != picture.pixels) abort();
    std::vector<uint8_t> packed = vm::encodePackedBitmap(picture);
    vm::Bitmap24 back;
    if (!vm::decodePackedBitmap(packed.data(), packed.size(), back) || back.pixels != picture.pixels) abort();
    return 0;
}

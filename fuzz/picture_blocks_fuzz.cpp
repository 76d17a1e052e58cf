// The header and pixel blocks an image reader plug-in returns: the first two
// bytes say how the input splits into the info block (header and colour
// table) and the pixel block; both are malloc'd as a reader would.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/bmp_file.h"
#include "plugin/susie_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vm;
    if (size < 2) return 0;
    const size_t infoBytes = std::min<size_t>(size - 2, data[0] | data[1] << 8);
    const uint8_t* info = data + 2;
    const uint8_t* pixels = info + infoBytes;
    const size_t pixelBytes = size - 2 - infoBytes;
    void* infoBlock = std::malloc(infoBytes ? infoBytes : 1);
    void* pixelBlock = std::malloc(pixelBytes ? pixelBytes : 1);
    if (infoBytes) std::memcpy(infoBlock, info, infoBytes);
    if (pixelBytes) std::memcpy(pixelBlock, pixels, pixelBytes);
    PictureBlocks blocks(infoBlock, pixelBlock);
    const std::vector<uint8_t> file = pictureBlocksAsBmp(blocks);
    Surface s;
    if (!file.empty()) loadBmpMemory(s, file.data(), file.size());
    return 0;
}

/*
 * Turns the two blocks a reader's GetPicture returns into a BMP file image in memory: a 14-byte
 * file header, the 40-byte info header taken from the header block, the colour table that follows
 * it there, then the pixel rows. PictureBlocks frees both blocks when it goes out of scope.
 */
#include "plugin/susie_picture.h"

#include <cstdlib>
#include <cstring>

#include "graphics/surface.h"
#include "platform/common/shared_library.h"
#include "velmora/plugin.h"

namespace vm {

// std::free does nothing on null, so a block the plug-in never set is fine.
PictureBlocks::~PictureBlocks() {
    std::free(info);
    std::free(pixels);
}

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = sizeof(VelmBitmapInfoHeader);
static_assert(kInfoHeaderBytes == 40);

void putLe(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> pictureBlocksAsBmp(const PictureBlocks& blocks) {
    if (!blocks.info || !blocks.pixels) return {};
    const size_t infoBytes = allocatedBytes(blocks.info);
    if (infoBytes < kInfoHeaderBytes) return {};
    VelmBitmapInfoHeader h;
    std::memcpy(&h, blocks.info, kInfoHeaderBytes);
    // A negative height marks top-down rows; the size uses its magnitude, while the copied header
    // keeps the sign.
    const int64_t height = h.height < 0 ? -int64_t{h.height} : h.height;
    if (h.compression != 0 || !pictureSizeAllowed(h.width, height, h.bitCount)) return {};
    // For example, 8 bits with clrUsed 0 gives 256 entries (1024 bytes); 24 bits gives no table.
    const size_t paletteEntries = h.bitCount <= 8 ? (h.clrUsed ? h.clrUsed : size_t{1} << h.bitCount) : 0;
    const size_t paletteBytes = 4 * paletteEntries;
    const size_t pixelBytes = static_cast<size_t>(strideFor(h.width, h.bitCount)) * static_cast<size_t>(height);
    // clrUsed comes from the plug-in, so a table over 256 entries is refused.
    if (paletteEntries > 256 || infoBytes < kInfoHeaderBytes + paletteBytes ||
        allocatedBytes(blocks.pixels) < pixelBytes)
        return {};
    // For an 8-bit picture with a full table: 14 + 40 + 1024 = 1078.
    const size_t offBits = kFileHeaderBytes + kInfoHeaderBytes + paletteBytes;
    std::vector<uint8_t> file(offBits + pixelBytes);
    file[0] = 'B';
    file[1] = 'M';
    // Bytes 6 to 9 stay zero from the vector's initialisation.
    putLe(file, 2, static_cast<uint32_t>(file.size()));
    putLe(file, 10, static_cast<uint32_t>(offBits));
    // The table is always taken from byte 40 of the block, so the written header states 40 to
    // match.
    h.size = kInfoHeaderBytes;
    std::memcpy(file.data() + kFileHeaderBytes, &h, kInfoHeaderBytes);
    std::memcpy(file.data() + kFileHeaderBytes + kInfoHeaderBytes,
                static_cast<const uint8_t*>(blocks.info) + kInfoHeaderBytes, paletteBytes);
    std::memcpy(file.data() + offBits, blocks.pixels, pixelBytes);
    return file;
}

}  // namespace vm

/*
 * Decodes the first frame of an in-memory GIF into a black BGR buffer the size of the logical
 * screen. giflib pulls its bytes through readFromMemory from a MemoryReader cursor, and GifCloser
 * closes the handle on every return path. The screen size is checked before DGifSlurp reads the
 * frames. The frame is then painted at its offset, and pixels outside it stay black, as do
 * transparent ones.
 */
#include "platform/common/gif_decode.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/common/file_read.h"

namespace vm {

namespace {

// 2^26 = 67,108,864 pixels, so the BGR buffer stays under 192 MiB.
constexpr int64_t kMaxPixels = int64_t(1) << 26;
// 64 MiB, the most readFileBytes is asked to read.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

struct MemoryReader {
    const uint8_t* data;
    size_t size, pos = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* to, int wanted) {
    auto* in = static_cast<MemoryReader*>(gif->UserData);
    // Gives at most the bytes left; a negative request counts as zero, and a short return marks
    // the end of the data.
    const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), in->size - in->pos);
    std::memcpy(to, in->data + in->pos, n);
    in->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// In a graphic control block, bit 0 of the first byte flags transparency and byte 3 holds the
// index; -1 means none and can equal no palette index.
int transparentIndex(const SavedImage& image) {
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount >= 4 && (block.Bytes[0] & 1))
            return block.Bytes[3];
    }
    return -1;
}

}  // namespace

bool decodeGif(const uint8_t* data, size_t size, DecodedPicture& out) {
    MemoryReader reader{data, size};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &error));
    if (!gif) return false;
    const int64_t width = gif->SWidth, height = gif->SHeight;
    // The product is taken in 64 bits so a huge screen cannot overflow before the check.
    if (width <= 0 || height <= 0 || width * height > kMaxPixels) return false;
    if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) return false;
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    // The frame's own color map wins over the global one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !image.RasterBits) return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.bgr.assign(static_cast<size_t>(width * height) * 3, 0);
    const int transparent = transparentIndex(image);
    for (int y = 0; y < desc.Height; ++y) {
        const int64_t sy = int64_t(desc.Top) + y;
        // A frame may reach past the logical screen; rows outside it are skipped.
        if (sy < 0 || sy >= height) continue;
        for (int x = 0; x < desc.Width; ++x) {
            const int64_t sx = int64_t(desc.Left) + x;
            // The raster is indexed in frame coordinates, while the output uses screen
            // coordinates.
            const int index = image.RasterBits[static_cast<size_t>(y) * desc.Width + x];
            if (sx < 0 || sx >= width || index == transparent || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            // For width 10, sx 3 and sy 2 the offset is (2*10+3)*3 = 69.
            uint8_t* p = &out.bgr[static_cast<size_t>(sy * width + sx) * 3];
            p[0] = c.Blue;
            p[1] = c.Green;
            p[2] = c.Red;
        }
    }
    return true;
}

bool decodeGifFile(const std::string& path, DecodedPicture& out) {
    const std::optional<std::vector<uint8_t>> bytes = readFileBytes(path, kMaxFileBytes);
    return bytes && decodeGif(bytes->data(), bytes->size(), out);
}

}  // namespace vm

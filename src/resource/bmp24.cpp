/*
 * Reads and writes uncompressed 24-bit BMP files. readBmp24 checks the headers, bounds the pixel
 * count, allocates a blank Bitmap24 and copies each row into it, putting rows top first.
 * writeBmp24 hands the picture's size, stride and pixels to encodeBmp.
 */
#include "resource/bmp24.h"

#include <cstring>

#include "platform/common/bmp_write.h"

namespace vm {

namespace {

// The last byte is widened before the 24-bit shift so a high bit cannot overflow int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

std::optional<Bitmap24> readBmp24(std::span<const uint8_t> file) {
    if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const uint8_t* info = file.data() + kFileHeader;
    // The pixel offset sits at byte 10 of the file header; the other fields sit at fixed places in
    // the info header.
    uint32_t pixelOffset = le32(file.data() + 10);
    uint32_t infoSize = le32(info);
    int32_t width = static_cast<int32_t>(le32(info + 4));
    int32_t height = static_cast<int32_t>(le32(info + 8));
    uint16_t bitCount = le16(info + 14);
    uint32_t compression = le32(info + 16);
    // A larger info header is accepted, since only its first 40 bytes are read.
    if (infoSize < kInfoHeader || bitCount != 24 || compression != 0) return std::nullopt;
    bool topDown = height < 0;
    // Widened before negation, so a height of INT32_MIN cannot overflow.
    int64_t rows = topDown ? -static_cast<int64_t>(height) : height;
    if (width <= 0 || rows <= 0) return std::nullopt;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(rows) > kMaxPackedPixels) return std::nullopt;
    Bitmap24 picture = Bitmap24::blank(width, static_cast<int>(rows));
    // Source rows are stepped by picture.stride, so this size covers every row the loop reads.
    uint64_t need = static_cast<uint64_t>(picture.stride) * static_cast<uint64_t>(rows);
    // Comparing against the remainder avoids overflow in pixelOffset + need.
    if (pixelOffset > file.size() || file.size() - pixelOffset < need) return std::nullopt;
    const uint8_t* src = file.data() + pixelOffset;
    for (int y = 0; y < picture.height; ++y) {
        // Stored rows run bottom-up unless the height is negative.
        int stored = topDown ? y : picture.height - 1 - y;
        // Only width * 3 bytes per row are copied.
        std::memcpy(picture.row(y), src + static_cast<size_t>(stored) * picture.stride, static_cast<size_t>(width) * 3);
    }
    return picture;
}

std::vector<uint8_t> writeBmp24(const Bitmap24& picture) {
    BmpLayout layout;
    layout.width = picture.width;
    layout.height = picture.height;
    layout.stride = picture.stride;
    layout.bits = picture.pixels.data();
    return encodeBmp(layout);
}

}  // namespace vm

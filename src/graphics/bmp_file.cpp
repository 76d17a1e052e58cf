/*
 * Turns BMP file bytes into a Surface and back. Loading validates the headers, finds the masks of
 * 16- and 32-bit pictures, locates the colour table and the start of the rows, and checks the data
 * is long enough. It then creates a blank picture and fills it with copyRows, which converts 16-
 * and 32-bit pixels to 24-bit through one Channel per colour. Every failure returns after the
 * surface was reset, so a refused file leaves it empty. Saving describes the DibImage as a
 * BmpLayout for the layout encoder and writes the bytes with replaceFile.
 */
#include "graphics/bmp_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/common/bmp_write.h"
#include "platform/common/file_read.h"
#include "platform/common/file_write.h"

namespace vm {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// The info header's compression codes: uncompressed, bit-field masks, and bit-field masks with
// alpha.
enum : uint32_t { kRgb = 0, kBitFields = 3, kAlphaBitFields = 6 };

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened to uint32_t before the shift, so a set high bit never passes through a
// signed int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

struct BmpHeader {
    uint32_t offBits = 0, infoSize = 0, compression = 0, clrUsed = 0;
    int32_t width = 0, height = 0, xPelsPerMeter = 0, yPelsPerMeter = 0;
    int bitCount = 0;
};

bool readHeader(const uint8_t* data, size_t size, BmpHeader& h) {
    // The 54-byte minimum puts every fixed offset read below inside the data and keeps size -
    // kFileHeaderSize from wrapping.
    if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
    const uint8_t* info = data + kFileHeaderSize;
    h.offBits = le32(data + 10);
    h.infoSize = le32(info);
    h.width = static_cast<int32_t>(le32(info + 4));
    h.height = static_cast<int32_t>(le32(info + 8));
    h.bitCount = le16(info + 14);
    h.compression = le32(info + 16);
    h.xPelsPerMeter = static_cast<int32_t>(le32(info + 24));
    h.yPelsPerMeter = static_cast<int32_t>(le32(info + 28));
    h.clrUsed = le32(info + 32);
    const bool knownDepth = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 ||
                            h.bitCount == 24 || h.bitCount == 32;
    // INT32_MIN is refused because the loader negates a negative (top-down) height.
    return knownDepth && h.infoSize >= kInfoHeaderSize && h.infoSize <= size - kFileHeaderSize &&
           h.height != INT32_MIN;
}

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0, bits = 0;
    std::array<uint8_t, 256> widen{};  // for channels of at most 8 bits

    explicit Channel(uint32_t m) : mask(m) {
        if (!mask) return;
        // A mask of 0x7C00 gives shift 10 and 5 bits. Then widen[v] = v * 255 / 31 maps 31 to 255
        // and 16 to 131.
        shift = std::countr_zero(mask);
        bits = std::bit_width(mask >> shift);
        if (bits <= 8) {
            const uint32_t top = (1u << bits) - 1;
            for (uint32_t v = 0; v <= top; ++v) widen[v] = static_cast<uint8_t>(v * 255 / top);
        }
    }
    uint8_t operator()(uint32_t px) const {
        const uint32_t v = (px & mask) >> shift;
        // A channel wider than 8 bits keeps its top 8 bits; a zero mask always yields 0 from the
        // zeroed table.
        return bits <= 8 ? widen[v & 0xFF] : static_cast<uint8_t>(v >> (bits - 8));
    }
};

struct Masks {
    uint32_t red, green, blue;
};

// The channel masks of a 16- or 32-bit picture and the end of the header
// area they occupy; false when the file is too short for them.
bool readMasks(const uint8_t* data, size_t size, const BmpHeader& h, Masks& m, size_t& headerEnd) {
    headerEnd = kFileHeaderSize + h.infoSize;
    if (h.compression != kBitFields && h.compression != kAlphaBitFields) {
        // Without bit fields the defaults are 5-5-5 for 16 bits and 8-8-8 for 32 bits.
        m = h.bitCount == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0x00FF00, 0x0000FF};
        return true;
    }
    size_t at = kFileHeaderSize + kInfoHeaderSize;
    // A 40-byte info header is followed by separate masks (12 bytes, or 16 with alpha), so the
    // colour table starts after them; a larger info header already contains them.
    if (h.infoSize == kInfoHeaderSize) headerEnd += h.compression == kAlphaBitFields ? 16 : 12;
    if (headerEnd > size || at + 12 > size) return false;
    m = {le32(data + at), le32(data + at + 4), le32(data + at + 8)};
    return true;
}

void convertRow(const uint8_t* from, uint8_t* to, int width, int bytesPerPixel, const Channel& r, const Channel& g,
                const Channel& b) {
    for (int x = 0; x < width; ++x, from += bytesPerPixel, to += 3) {
        const uint32_t px = bytesPerPixel == 2 ? le16(from) : le32(from);
        // Written in blue, green, red order like a 24-bit row; any alpha bits are dropped.
        to[0] = b(px);
        to[1] = g(px);
        to[2] = r(px);
    }
}

// Copies (or, for 16/32 bits, converts) the stored rows into the picture.
// Top-down files (negative height) are turned bottom-up.
void copyRows(const uint8_t* pixels, size_t available, const BmpHeader& h, const Masks& masks, DibImage& img) {
    const bool topDown = h.height < 0;
    const size_t srcStride = static_cast<size_t>(strideFor(img.width, h.bitCount));
    const bool convert = h.bitCount == 16 || h.bitCount == 32;
    const Channel r(masks.red), g(masks.green), b(masks.blue);
    for (int stored = 0; stored < img.height; ++stored) {
        const size_t start = stored * srcStride;
        // A short file ends the copy. For palette and 24-bit pictures a partial last row is copied
        // as far as it goes. A converted row is skipped unless all its pixels are there.
        if (start >= available) break;
        // Row `stored` of a top-down file lands at height - 1 - stored, so the picture is always
        // stored bottom-up.
        uint8_t* to = img.bits.data() + static_cast<size_t>(topDown ? img.height - 1 - stored : stored) * img.stride;
        const size_t have = std::min(srcStride, available - start);
        if (!convert) {
            std::memcpy(to, pixels + start, std::min(have, static_cast<size_t>(img.stride)));
        } else if (have >= static_cast<size_t>(img.width) * (h.bitCount / 8)) {
            convertRow(pixels + start, to, img.width, h.bitCount / 8, r, g, b);
        }
    }
}

}  // namespace

bool loadBmpMemory(Surface& s, const uint8_t* data, size_t size) {
    s.reset();
    BmpHeader h;
    if (!data || !readHeader(data, size, h)) return false;
    const int height = h.height < 0 ? -h.height : h.height;
    const int bitCount = (h.bitCount == 16 || h.bitCount == 32) ? 24 : h.bitCount;
    // Checked at both the file's depth and the loaded depth, since converting to 24 bits changes
    // the byte size.
    if (!pictureSizeAllowed(h.width, height, bitCount) || !pictureSizeAllowed(h.width, height, h.bitCount))
        return false;

    Masks masks{};
    size_t tableStart = kFileHeaderSize + h.infoSize;
    if (h.bitCount == 16 || h.bitCount == 32) {
        if (!readMasks(data, size, h, masks, tableStart)) return false;
    }
    const int paletteCount = paletteCountFor(h.bitCount);
    // A clrUsed of 0 means the full table; larger values are capped at the depth's count.
    const uint32_t entries = h.clrUsed ? std::min<uint32_t>(h.clrUsed, paletteCount) : paletteCount;
    const size_t tableEnd = tableStart + 4 * static_cast<size_t>(entries);
    if (tableEnd > size) return false;

    const bool packed = h.compression == kRgb ||
                        ((h.bitCount == 16 || h.bitCount == 32) &&
                         (h.compression == kBitFields || h.compression == kAlphaBitFields));
    // Rows start where the file header says when that is plausible; writers
    // that leave a gap after the colour table rely on it.
    const size_t dataStart = (h.offBits >= tableEnd && h.offBits <= size) ? h.offBits : tableEnd;
    const size_t srcStride = static_cast<size_t>(strideFor(h.width, h.bitCount));
    const size_t needed = srcStride * height;
    // The padding is the stride minus the bytes the pixels fill: 3 pixels at 24 bits fill 9 bytes,
    // so a 12-byte stride leaves 3.
    const size_t lastRowPadding = srcStride - (static_cast<size_t>(h.bitCount) * h.width + 7) / 8;
    // Only the padding of the last row may be missing from an uncompressed file.
    if (packed && size - dataStart + lastRowPadding < needed) return false;

    s.createBlank(h.width, height, bitCount);
    DibImage& img = s.image;
    // 0 is kept when the file gave no count, so encodeBmp writes the full table again.
    img.clrUsed = paletteCount ? (h.clrUsed ? entries : 0) : 0;
    img.xPelsPerMeter = h.xPelsPerMeter;
    img.yPelsPerMeter = h.yPelsPerMeter;
    if (entries > 0) std::memcpy(img.palette.data(), data + tableStart, 4 * static_cast<size_t>(entries));
    if (packed) copyRows(data + dataStart, size - dataStart, h, masks, img);
    return true;
}

bool loadBmpFile(Surface& s, const std::string& path) {
    s.reset();
    // The read limit allows the largest accepted picture plus 1 MiB for the headers and colour
    // table.
    const auto bytes = readFileBytes(path, kMaxPictureBytes + (size_t(1) << 20));
    return bytes && loadBmpMemory(s, bytes->data(), bytes->size());
}

std::vector<uint8_t> encodeBmp(const DibImage& img) {
    const uint32_t entries = img.paletteCount ? (img.clrUsed ? img.clrUsed : img.paletteCount) : 0;
    BmpLayout layout;
    layout.width = img.width;
    layout.height = img.height;
    layout.bitCount = img.bitCount;
    layout.stride = img.stride;
    layout.bits = img.bits.data();
    // The span is capped at the palette array, so a clrUsed beyond it cannot read past the table.
    layout.palette = std::span(img.palette).first(std::min<size_t>(4 * size_t{entries}, img.palette.size()));
    layout.clrUsed = img.paletteCount ? img.clrUsed : 0;
    layout.xPelsPerMeter = img.xPelsPerMeter;
    layout.yPelsPerMeter = img.yPelsPerMeter;
    layout.statesImageSize = false;
    return vm::encodeBmp(layout);
}

bool saveBmp(const Surface& s, const std::string& path) {
    if (!s.hasPicture()) return false;
    const std::vector<uint8_t> bytes = encodeBmp(s.image);
    return replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace vm

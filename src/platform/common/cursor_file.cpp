/*
 * Turns the bytes of an icon, cursor or animated cursor into a CursorImage. decodeCursorFile
 * chooses the path by the RIFF "ACON" signature. An animated file is walked chunk by chunk until
 * its first "icon" chunk, which holds an ordinary icon directory. decodeIconFile reads only the
 * first directory entry and hands that entry's bytes to decodeIconDib, which checks every size and
 * offset against its buffer before reading pixels. For cursors, the entry's hot spot is clamped
 * into the image. loadCursorFile only adds a capped read in front of decodeCursorFile.
 */
#include "platform/common/cursor_file.h"

#include <algorithm>
#include <cstring>

#include "platform/common/file_read.h"

namespace vm {

namespace {

// Larger entries are refused, which bounds the pixel buffer at 256 × 256 words.
constexpr int kMaxCursorSide = 256;

// Fields are little-endian. The top byte is widened before shifting so that bit 31 does not
// overflow an int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// One device-independent bitmap of an icon entry: info header, colour
// table, colour rows, then the 1-bit AND mask rows (both bottom-up).
std::optional<CursorImage> decodeIconDib(const uint8_t* p, size_t size) {
    // The first field is the info header's own size, and the colour table starts right after it.
    if (size < 40 || le32(p) < 40 || le32(p) > size) return std::nullopt;
    const uint32_t headerSize = le32(p);
    const int width = static_cast<int32_t>(le32(p + 4));
    // The stored height counts both the colour rows and the mask rows. Halving it gives the image
    // height: 64 means a 32-pixel-tall image.
    const int height = static_cast<int32_t>(le32(p + 8)) / 2;  // colour and mask halves
    const int bits = le16(p + 14);
    if (width <= 0 || height <= 0 || width > kMaxCursorSide || height > kMaxCursorSide) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    // Offset 32 holds the used-colour count. Zero means the full palette of 2^bits entries, for
    // example 16 for 4 bits.
    const size_t colours = bits <= 8 ? (le32(p + 32) ? le32(p + 32) : 1u << bits) : 0;
    if (colours > 256) return std::nullopt;
    // Each row is padded to a multiple of 4 bytes. Width 20 at 4 bits is 80 bits, so (80 + 31) /
    // 32 * 4 = 12 bytes. The 1-bit mask of the same width takes 4 bytes.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    // The layout is the palette after the header, the colour rows after the palette, then the mask
    // rows. Each offset is measured from the start of the bitmap.
    const size_t palette = headerSize, pixels = palette + colours * 4, mask = pixels + stride * height;
    // This one check covers every byte the loops below read, because the mask is the last block.
    if (mask + maskStride * height > size) return std::nullopt;

    CursorImage img;
    img.width = width;
    img.height = height;
    img.argb.resize(static_cast<size_t>(width) * height);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row y reads stored row height - 1 - y.
        const uint8_t* row = p + pixels + stride * (height - 1 - y);
        const uint8_t* maskRow = p + mask + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t px;
            if (bits == 32) {
                px = le32(row + x * 4);
                anyAlpha |= (px >> 24) != 0;
            } else if (bits == 24) {
                px = row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16;
            } else {
                // Pixels are packed from the high bit down. At 4 bits, x = 0 shifts by 4 (high
                // nibble) and x = 1 shifts by 0 (low nibble).
                int shift = 8 - bits - (x * bits) % 8;
                size_t index = (row[x * bits / 8] >> shift) & ((1 << bits) - 1);
                // A palette index beyond the colour count becomes black instead of reading past
                // the table.
                px = index < colours ? (le32(p + palette + index * 4) & 0xFFFFFF) : 0;
            }
            // A set mask bit marks a transparent pixel. Only formats without their own alpha take
            // their alpha from it here.
            bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            if (bits != 32) px |= transparent ? 0u : 0xFF000000u;
            img.argb[static_cast<size_t>(y) * width + x] = px;
        }
    }
    // A 32-bit entry without any alpha relies on its mask.
    if (bits == 32 && !anyAlpha)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* maskRow = p + mask + maskStride * (height - 1 - y);
                if (!((maskRow[x / 8] >> (7 - x % 8)) & 1)) img.argb[static_cast<size_t>(y) * width + x] |= 0xFF000000u;
            }
    return img;
}

// An icon or cursor directory: the first entry is used.
std::optional<CursorImage> decodeIconFile(const uint8_t* p, size_t size) {
    // The file needs a 6-byte header plus one 16-byte entry, a zero reserved word, type 1 (icon)
    // or 2 (cursor), and at least one entry.
    if (size < 22 || le16(p) != 0 || (le16(p + 2) != 1 && le16(p + 2) != 2) || le16(p + 4) == 0) return std::nullopt;
    const bool isCursor = le16(p + 2) == 2;
    // Within the first entry, the image size is at byte 8 and its file offset at byte 12.
    const uint32_t bytes = le32(p + 6 + 8), offset = le32(p + 6 + 12);
    // The comparison is written as a subtraction so that offset + bytes cannot wrap around.
    if (offset > size || bytes > size - offset) return std::nullopt;
    std::optional<CursorImage> img = decodeIconDib(p + offset, bytes);
    if (img && isCursor) {
        // In a cursor entry, bytes 4 and 6 hold the hot spot. Values outside the image are pulled
        // to its last column or row.
        img->hotX = std::min<int>(le16(p + 6 + 4), img->width - 1);
        img->hotY = std::min<int>(le16(p + 6 + 6), img->height - 1);
    }
    return img;
}

// An animated cursor: RIFF "ACON" whose "LIST fram" holds "icon" chunks.
std::optional<CursorImage> decodeAnimatedCursor(const uint8_t* p, size_t size) {
    // Scanning starts at 12, past the RIFF header and its "ACON" form type.
    for (size_t at = 12; at + 8 <= size;) {
        const uint32_t chunk = le32(p + at + 4);
        // A chunk claiming more bytes than remain ends the search with no image.
        if (chunk > size - at - 8) return std::nullopt;
        if (std::memcmp(p + at, "icon", 4) == 0) return decodeIconFile(p + at + 8, chunk);
        if (std::memcmp(p + at, "LIST", 4) == 0) {
            // This skips the 8-byte chunk header and the 4-byte list type, so the list's
            // sub-chunks are scanned next instead of skipped.
            at += 12;  // into the list: its chunks follow its type
            continue;
        }
        // Chunks are padded to an even length, so an odd size steps one byte further.
        at += 8 + chunk + (chunk & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<CursorImage> decodeCursorFile(const std::vector<uint8_t>& bytes) {
    const uint8_t* p = bytes.data();
    // Anything without the RIFF/ACON signature is tried as a plain icon or cursor directory.
    if (bytes.size() >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "ACON", 4) == 0)
        return decodeAnimatedCursor(p, bytes.size());
    return decodeIconFile(p, bytes.size());
}

}  // namespace vm

namespace vm {

std::optional<CursorImage> loadCursorFile(const std::string& path) {
    // The file is read whole, at most 1 MiB, before any decoding.
    constexpr size_t kMaxBytes = 1 << 20;
    std::optional<std::vector<uint8_t>> bytes = readFileBytes(path, kMaxBytes);
    if (!bytes) return std::nullopt;
    return decodeCursorFile(*bytes);
}

}  // namespace vm

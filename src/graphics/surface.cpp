/*
 * Implements picture storage and the pixel operations on Surface: allocation under a size budget,
 * rectangle fills, block copies, and negative and tone filters. Requested rectangles are first
 * clipped by clipBlock or clipRegion, so row pointers from DibImage::row are only taken for
 * in-bounds rows and columns. Rows are addressed top-down, although they are stored bottom-up. The
 * pixel operations act only on 24-bit pictures; a source of copyFrom may be paletted and is
 * converted through its colour table.
 */
#include "graphics/surface.h"

#include <algorithm>
#include <cstring>

#include "graphics/mul_table.h"

namespace vm {

namespace {

// Palette index of column `col` in a 1-, 4- or 8-bit row.
inline int paletteIndex(const uint8_t* row, int col, int bitCount) {
    // In 4-bit rows the high nibble is the left pixel: column 5 is byte 2, low nibble. In 1-bit
    // rows the most significant bit comes first: column 10 is byte 1, shifted right by 5. Any
    // depth other than 8 or 4 is read as 1-bit.
    switch (bitCount) {
    case 8: return row[col];
    case 4: return (row[col >> 1] >> ((col & 1) ? 0 : 4)) & 0x0F;
    default: return (row[col >> 3] >> (7 - (col & 7))) & 0x01;
    }
}

// A block clipped to both pictures; empty when w or h <= 0.
struct Block {
    // `x`, `y` are the destination corner and `srcX`, `srcY` the matching source corner.
    int x, y, w, h, srcX, srcY;
};

Block clipBlock(int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy, const DibImage& dst,
                const DibImage& src) {
    // Works in 64 bits, so corners plus lengths cannot overflow int. A negative start on either
    // side moves both starts by the same amount and shortens the run. Example: d=-3, s=0, len=10,
    // destination width 5, source width 100 gives s=3, len=7, d=0, then len=min(7, 5, 97)=5.
    auto clipAxis = [](int64_t& d, int64_t& s, int64_t& len, int64_t dLimit, int64_t sLimit) {
        if (d < 0) { s -= d; len += d; d = 0; }
        if (s < 0) { d -= s; len += s; s = 0; }
        len = std::min({len, dLimit - d, sLimit - s});
    };
    clipAxis(x, sx, w, dst.width, src.width);
    clipAxis(y, sy, h, dst.height, src.height);
    // An empty block comes back all zero; callers test only `w`.
    if (w <= 0 || h <= 0) return {0, 0, 0, 0, 0, 0};
    return {int(x), int(y), int(w), int(h), int(sx), int(sy)};
}

// The rectangle clipped to the picture, as half-open bounds.
bool clipRegion(const ClipRect& r, const DibImage& img, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::max(r.left, 0);
    y0 = std::max(r.top, 0);
    x1 = std::min<int64_t>(int64_t(r.right) + 1, img.width);
    y1 = std::min<int64_t>(int64_t(r.bottom) + 1, img.height);
    return img.bitCount == 24 && x0 < x1 && y0 < y1;
}

}  // namespace

// The side bound is checked first so that strideFor's row bit count fits an int. The byte total is
// then compared in 64 bits. Example: 640×480 at 24 bits has a stride of 1920, which is 921,600
// bytes, well under 256 MiB.
bool pictureSizeAllowed(int64_t width, int64_t height, int bitCount) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    const uint64_t stride = static_cast<uint64_t>(strideFor(static_cast<int>(width), bitCount));
    return stride * static_cast<uint64_t>(height) <= kMaxPictureBytes;
}

void Surface::reset() {
    *this = Surface{};
}

void Surface::createBlank(int width, int height, int bitCount) {
    reset();
    // Because reset comes first, a refused size leaves an empty surface (hasPicture() false)
    // rather than the previous picture.
    if (!pictureSizeAllowed(width, height, bitCount)) return;
    image.width = width;
    image.height = height;
    image.bitCount = bitCount;
    image.stride = strideFor(width, bitCount);
    image.paletteCount = paletteCountFor(bitCount);
    image.palette.assign(static_cast<size_t>(image.paletteCount) * 4, 0);
    image.bits.assign(image.imageBytes(), 0);
}

// The tag is cleared even when the clipped area turns out empty. The exclusive right and bottom
// are turned into the inclusive form that clipRegion takes.
void Surface::fill(int left, int top, int right, int bottom, uint32_t rgb) {
    tag.clear();
    int x0, y0, x1, y1;
    if (!clipRegion({left, top, right - 1, bottom - 1}, image, x0, y0, x1, y1)) return;
    // 0x112233 gives r=0x11, g=0x22, b=0x33, stored in the order b, g, r.
    const uint8_t b = rgb & 0xFF, g = (rgb >> 8) & 0xFF, r = (rgb >> 16) & 0xFF;
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = image.row(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
}

void Surface::copyFrom(int x, int y, int width, int height, const Surface& src, int srcX, int srcY) {
    if (image.bitCount != 24 || !src.hasPicture()) return;
    const Block b = clipBlock(x, y, width, height, srcX, srcY, image, src.image);
    if (b.w <= 0) return;
    // A copy within one picture first copies the clipped block into a separate 24-bit snapshot,
    // then copies it back. This way no row is read after part of it has already been overwritten.
    // Both inner calls involve two different surfaces, so they take the direct path below.
    if (&src == this) {
        // Overlapping blocks of one picture: copy through a snapshot of the source.
        Surface snapshot;
        snapshot.createBlank(b.w, b.h);
        snapshot.copyFrom(0, 0, b.w, b.h, src, b.srcX, b.srcY);
        copyFrom(b.x, b.y, b.w, b.h, snapshot, 0, 0);
        return;
    }
    const DibImage& s = src.image;
    for (int j = 0; j < b.h; ++j) {
        const uint8_t* from = s.row(b.srcY + j);
        uint8_t* to = image.row(b.y + j) + 3 * b.x;
        if (s.bitCount == 24) {
            std::memcpy(to, from + 3 * b.srcX, static_cast<size_t>(b.w) * 3);
        } else if (s.paletteCount > 0) {
            for (int i = 0; i < b.w; ++i, to += 3)
                std::memcpy(to, s.palette.data() + 4 * paletteIndex(from, b.srcX + i, s.bitCount), 3);
        }
    }
}

void Surface::invertRegion(const ClipRect& rect) {
    int x0, y0, x1, y1;
    if (!clipRegion(rect, image, x0, y0, x1, y1)) return;
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = image.row(y) + 3 * x0;
        // In a 24-bit row the pixels x0..x1-1 are one contiguous run of 3×(x1-x0) bytes, so every
        // channel is flipped in a single pass. Doing this twice restores the picture.
        for (int n = 3 * (x1 - x0); n > 0; --n, ++p) *p = static_cast<uint8_t>(255 - *p);
    }
}

void Surface::toneRegion(const ClipRect& rect, int tintRed, int tintGreen, int tintBlue) {
    int x0, y0, x1, y1;
    if (!clipRegion(rect, image, x0, y0, x1, y1)) return;
    // Each tint is masked to 0..255 to choose a row of mulTable, and that row is then indexed by
    // the grey value.
    const auto& tb = mulTable[tintBlue & 0xFF];
    const auto& tg = mulTable[tintGreen & 0xFF];
    const auto& tr = mulTable[tintRed & 0xFF];
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = image.row(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, p += 3) {
            // The sum is at most 765, and the average truncates: (255+255+254)/3 = 254.
            const int grey = (p[0] + p[1] + p[2]) / 3;
            p[0] = tb[grey];
            p[1] = tg[grey];
            p[2] = tr[grey];
        }
    }
}

PixelView pixelView(const Surface& s) {
    // Non-24-bit surfaces give an empty view. Otherwise the view points into the surface's own
    // `bits` buffer, so it is only good until that buffer is replaced or resized.
    if (s.image.bitCount != 24) return {};
    return {s.image.bits.data(), s.image.width, s.image.height, s.image.stride};
}

}  // namespace vm

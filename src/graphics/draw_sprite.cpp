// The sprite draw: one cell, unscaled, in the surface's transparency mode.
#include <algorithm>
#include <cstring>

#include "graphics/draw.h"
#include "graphics/mul_table.h"
#include "graphics/pixel_source.h"
#include "graphics/sprite_rows.h"

namespace vm {

namespace {

// The part of a cell that lands inside the clip: source column and row (from
// the top of the picture), destination corner, size.
struct Span {
    int srcCol, srcRow, dstX, dstY, w, h;
};

// Clips one axis: the cell occupies [pos, pos + len) and may show in [lo, hi].
bool clipAxis(int64_t pos, int64_t len, int lo, int hi, int& skip, int& start, int& count) {
    int64_t first = std::max<int64_t>(pos, lo);
    int64_t last = std::min<int64_t>(pos + len - 1, hi);
    if (last < first) return false;
    skip = static_cast<int>(first - pos);
    start = static_cast<int>(first);
    count = static_cast<int>(last - first + 1);
    return true;
}

bool clipSpan(const Surface& src, const DibImage& dst, const ClipRect* clip, int x, int y, ScreenSize screen,
              Span& sp) {
    ClipRect c = clip ? *clip : ClipRect{0, 0, dst.width - 1, dst.height - 1};
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    c.right = std::min({c.right, screen.width - 1, dst.width - 1});
    c.bottom = std::min({c.bottom, screen.height - 1, dst.height - 1});
    int skipX, skipY;
    if (!clipAxis(x, src.drawnCellWidth(), c.left, c.right, skipX, sp.dstX, sp.w)) return false;
    if (!clipAxis(y, src.image.height, c.top, c.bottom, skipY, sp.dstY, sp.h)) return false;
    sp.srcCol = src.fullCellWidth() * src.cell + skipX;
    sp.srcRow = skipY;
    return true;
}

inline void copy3(uint8_t* d, const uint8_t* s) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
}

inline void mix3(uint8_t* d, const uint8_t* s, int w) {
    d[0] = mixByte(s[0], d[0], w);
    d[1] = mixByte(s[1], d[1], w);
    d[2] = mixByte(s[2], d[2], w);
}

// Modes copy, leftTop, rightTop and key: pixels equal to the key are skipped,
// the others copied, or mixed at `alpha` when Translucent.
template <int Bits, bool Keyed, bool Translucent>
void drawKeyed(const DibImage& src, DibImage& dst, const Span& sp, uint32_t key, int alpha) {
    const UnkeyedCopier copier(key);
    for (int j = 0; j < sp.h; ++j) {
        const SourceRow<Bits> s = sourceRow<Bits>(src, sp.srcRow + j);
        uint8_t* d = dst.row(sp.dstY + j) + 3 * sp.dstX;
        if constexpr (Bits == 24 && !Translucent) {
            if constexpr (Keyed) copier.copy(d, s.colour(sp.srcCol), sp.w);
            else std::memcpy(d, s.colour(sp.srcCol), static_cast<size_t>(sp.w) * 3);
            continue;
        }
        for (int col = sp.srcCol, end = sp.srcCol + sp.w; col < end; ++col, d += 3) {
            if (Keyed && s.key(col) == key) continue;
            if (Translucent) mix3(d, s.colour(col), alpha);
            else copy3(d, s.colour(col));
        }
    }
}

template <int Bits>
void drawKeyedMode(const Surface& src, DibImage& dst, const Span& sp) {
    const auto key = transparentKey(src, 0, src.image.width - 1);
    const bool translucent = src.alpha != -1;
    const int a = src.alpha & 0xFF;
    if (key && translucent) drawKeyed<Bits, true, true>(src.image, dst, sp, *key, a);
    else if (key) drawKeyed<Bits, true, false>(src.image, dst, sp, *key, a);
    else if (translucent) drawKeyed<Bits, false, true>(src.image, dst, sp, 0, a);
    else drawKeyed<Bits, false, false>(src.image, dst, sp, 0, a);
}

// Mode alpha: the mask byte m (blue of the pixel one drawn cell width to the
// right) is 0 where the colour is opaque and 255 where it is transparent.
// The colour is mixed over the destination at weight 255 - m (scaled by the
// surface's alpha when translucent), a row at a time; m = 0 and m = 255 give
// a plain copy and no change through the same arithmetic.
void drawMasked(const DibImage& src, DibImage& dst, const Span& sp, int maskOffset, int alpha) {
    for (int j = 0; j < sp.h; ++j) {
        const uint8_t* s = src.row(sp.srcRow + j) + 3 * sp.srcCol;
        blendMaskedPixels(dst.row(sp.dstY + j) + 3 * sp.dstX, s, s + 3 * maskOffset, sp.w, alpha);
    }
}

// Premultiplied colour (layer pictures): d = d * m / 255 + colour, saturated.
template <bool Translucent>
void drawPremultiplied(const DibImage& src, DibImage& dst, const Span& sp, int maskOffset, int alpha) {
    const auto& withAlpha = mulTable[alpha];
    for (int j = 0; j < sp.h; ++j) {
        const uint8_t* s = src.row(sp.srcRow + j) + 3 * sp.srcCol;
        const uint8_t* m = s + 3 * maskOffset;
        uint8_t* d = dst.row(sp.dstY + j) + 3 * sp.dstX;
        for (int i = 0; i < sp.w; ++i, s += 3, m += 3, d += 3) {
            const auto& keep = mulTable[m[0]];
            for (int k = 0; k < 3; ++k) {
                const int add = Translucent ? withAlpha[s[k]] : s[k];
                d[k] = static_cast<uint8_t>(std::min(255, keep[d[k]] + add));
            }
        }
    }
}

void drawMaskedMode(const Surface& src, DibImage& dst, const Span& sp) {
    const int offset = src.drawnCellWidth();
    const int a = src.alpha & 0xFF;
    const bool translucent = src.alpha != -1;
    if (src.premultiplied && translucent) drawPremultiplied<true>(src.image, dst, sp, offset, a);
    else if (src.premultiplied) drawPremultiplied<false>(src.image, dst, sp, offset, a);
    else drawMasked(src.image, dst, sp, offset, translucent ? a : -1);
}

}  // namespace

void drawSurface(Surface& src, Surface& dst, const ClipRect* clip, int x, int y, ScreenSize screen) {
    if (!src.hasPicture() || dst.image.bitCount != 24) return;
    clampCell(src);
    const int depth = drawableDepth(src.image);
    if (depth == 0 || (depth == 8 && src.mode == TransMode::alpha)) return;
    Span sp;
    if (!clipSpan(src, dst.image, clip, x, y, screen, sp)) return;
    if (src.mode == TransMode::alpha) drawMaskedMode(src, dst.image, sp);
    else if (depth == 24) drawKeyedMode<24>(src, dst.image, sp);
    else drawKeyedMode<8>(src, dst.image, sp);
}

}  // namespace vm

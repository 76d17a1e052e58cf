// Scaled, rotated and affine draws by inverse mapping: every destination
// pixel of a box steps a 16.16 fixed-point source position; floating point
// is used only to set the steps up.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "graphics/draw.h"
#include "graphics/mul_table.h"
#include "graphics/pixel_source.h"

namespace vm {

namespace {

// Far beyond any picture, near enough to zero that sums of them never overflow.
constexpr double kMaxStart = 1152921504606846976.0;  // 2^60
constexpr double kMaxStep = 1099511627776.0;         // 2^40

int64_t fixedClamped(double v, double limit) {
    if (!(v > -limit)) return static_cast<int64_t>(-limit);
    if (!(v < limit)) return static_cast<int64_t>(limit);
    return static_cast<int64_t>(v);
}
int64_t toFixedStep(double v) { return fixedClamped(v * 65536.0, kMaxStep); }
int64_t toFixedStart(double v) { return fixedClamped(v * 65536.0, kMaxStart); }

// Destination box (half-open) with the source position at its first pixel
// and the steps per pixel (dx…) and per row (dy…), all 16.16.
struct InverseMap {
    int left, top, right, bottom;
    int64_t u0, v0, uStepX, vStepX, uStepY, vStepY;
    int64_t uLimit, vLimit;  // source cell width and height, 16.16
};

bool clipBox(int64_t left, int64_t top, int64_t right, int64_t bottom, const Surface& dst, InverseMap& m) {
    m.left = static_cast<int>(std::max<int64_t>(left, 0));
    m.top = static_cast<int>(std::max<int64_t>(top, 0));
    m.right = static_cast<int>(std::min<int64_t>(right, dst.drawnCellWidth()));
    m.bottom = static_cast<int>(std::min<int64_t>(bottom, dst.image.height));
    return m.left < m.right && m.top < m.bottom;
}

// The source position at the box's first pixel and its steps along a row
// and from row to row, each truncated to 16.16 on its own.
void setMapping(InverseMap& m, double u0, double v0, double uStepX, double vStepX, double uStepY, double vStepY,
                int cw, int h) {
    m.u0 = toFixedStart(u0);
    m.v0 = toFixedStart(v0);
    m.uStepX = toFixedStep(uStepX);
    m.vStepX = toFixedStep(vStepX);
    m.uStepY = toFixedStep(uStepY);
    m.vStepY = toFixedStep(vStepY);
    m.uLimit = int64_t(cw) << 16;
    m.vLimit = int64_t(h) << 16;
}

// Walks the box; `op(col, row, d, out)` computes the bytes for destination d
// from source pixel (col, row of the cell) and returns false to leave d as
// it is. A pixel that maps to the same source pixel as the one computed just
// before reuses that result.
template <class Op>
void walkInverse(DibImage& dst, const InverseMap& m, Op op) {
    bool memoValid = false, memoDraw = false;
    int memoCol = 0, memoRow = 0;
    uint8_t memo[3] = {0, 0, 0};
    int64_t rowU = m.u0, rowV = m.v0;
    for (int y = m.top; y < m.bottom; ++y, rowU += m.uStepY, rowV += m.vStepY) {
        uint8_t* d = dst.row(y) + 3 * m.left;
        int64_t u = rowU, v = rowV;
        for (int x = m.left; x < m.right; ++x, d += 3, u += m.uStepX, v += m.vStepX) {
            if (u < 0 || u >= m.uLimit || v < 0 || v >= m.vLimit) continue;
            const int col = static_cast<int>(u >> 16), row = static_cast<int>(v >> 16);
            if (!memoValid || col != memoCol || row != memoRow) {
                memoDraw = op(col, row, d, memo);
                memoValid = true;
                memoCol = col;
                memoRow = row;
            }
            if (memoDraw) std::memcpy(d, memo, 3);
        }
    }
}

// Opaque when alpha is 255 or more (or -1, "no translucency").
inline bool isTranslucent(int alpha) { return alpha >= 0 && alpha < 255; }

template <int Bits>
void drawKeyedMapped(const Surface& src, DibImage& dst, const InverseMap& m) {
    const int cellCol = src.fullCellWidth() * src.cell;
    const auto key = transparentKey(src, cellCol, cellCol + src.drawnCellWidth() - 1);
    const bool translucent = isTranslucent(src.alpha);
    const int a = src.alpha & 0xFF;
    walkInverse(dst, m, [&](int col, int row, const uint8_t* d, uint8_t* out) {
        const SourceRow<Bits> s = sourceRow<Bits>(src.image, row);
        if (key && s.key(cellCol + col) == *key) return false;
        const uint8_t* c = s.colour(cellCol + col);
        for (int k = 0; k < 3; ++k) out[k] = translucent ? mixByte(c[k], d[k], a) : c[k];
        return true;
    });
}

// Colour half and mask half; `maskOffset` < 0 means the picture has no mask
// half and counts as opaque.
void drawMaskedMapped(const Surface& src, DibImage& dst, const InverseMap& m, int maskOffset) {
    const int cellCol = src.fullCellWidth() * src.cell;
    const bool translucent = isTranslucent(src.alpha);
    const int a = src.alpha & 0xFF;
    walkInverse(dst, m, [&](int col, int row, const uint8_t* d, uint8_t* out) {
        const uint8_t* s = src.image.row(row) + 3 * (cellCol + col);
        const int mask = maskOffset < 0 ? 0 : s[3 * maskOffset];
        const int w = translucent ? mulTable[255 - mask][a] : 255 - mask;
        for (int k = 0; k < 3; ++k) out[k] = mixByte(s[k], d[k], w);
        return true;
    });
}

void drawMapped(const Surface& src, DibImage& dst, const InverseMap& m, int depth) {
    if (src.mode == TransMode::alpha) drawMaskedMapped(src, dst, m, src.drawnCellWidth());
    else if (depth == 24) drawKeyedMapped<24>(src, dst, m);
    else drawKeyedMapped<8>(src, dst, m);
}

}  // namespace

void drawScaledRotated(Surface& src, Surface& dst, int cx, int cy, int xScale, int yScale, int angle) {
    if (!src.hasPicture() || dst.image.bitCount != 24 || xScale == 0 || yScale == 0) return;
    clampCell(src);
    const int depth = drawableDepth(src.image);
    if (depth == 0 || (depth == 8 && src.mode == TransMode::alpha)) return;
    const int cw = src.drawnCellWidth(), h = src.image.height;
    if (cw <= 0) return;

    const double theta = -(angle % 360) * 0.017453292519943278;
    const double c = std::cos(theta), s = std::sin(theta);
    double a11 = c, a21 = s, a12 = -s, a22 = c;
    if (xScale != 100) {
        a11 *= 100.0 / xScale;
        a21 *= 100.0 / xScale;
    }
    if (yScale != 100) {
        a12 *= 100.0 / yScale;
        a22 *= 100.0 / yScale;
    }
    const double w = cw * xScale * 0.01, hh = h * yScale * 0.01;
    const int64_t r = fixedClamped(0.5 * std::sqrt(w * w + hh * hh), kMaxStep);

    InverseMap m;
    if (!clipBox(int64_t(cx) - r, int64_t(cy) - r, int64_t(cx) + r, int64_t(cy) + r, dst, m)) return;
    const double dx0 = double(m.left) - cx, dy0 = double(m.top) - cy;
    setMapping(m, cw / 2 + dx0 * a11 + dy0 * a21, dx0 * a12 + dy0 * a22 + h / 2, a11, a12, a21, a22, cw, h);
    drawMapped(src, dst.image, m, depth);
}

void drawAffine(Surface& src, Surface& dst, int x, int y, int p, int q, int r, int t) {
    if (!src.hasPicture() || dst.image.bitCount != 24 || drawableDepth(src.image) != 24) return;
    clampCell(src);
    const int cw = src.drawnCellWidth(), h = src.image.height;
    // Only a picture that already had the alpha layout carries a mask half.
    const int maskOffset = src.mode == TransMode::alpha ? cw : -1;
    src.mode = TransMode::alpha;

    const double det = (double(p) * t - double(q) * r) * 1e-6;
    if (std::fabs(det) < 0.001 || cw <= 0) return;
    const int64_t ex = std::llabs(int64_t(p) * cw / 2000) + std::llabs(int64_t(q) * h / 2000) + 2;
    const int64_t ey = std::llabs(int64_t(r) * cw / 2000) + std::llabs(int64_t(t) * h / 2000) + 2;

    InverseMap m;
    if (!clipBox(int64_t(x) - ex, int64_t(y) - ey, int64_t(x) + ex, int64_t(y) + ey, dst, m)) return;
    const double scale = 1000.0 * det;
    const double a = t / scale, b = q / scale, c = r / scale, d = p / scale;
    const double dx0 = double(m.left) - x, dy0 = double(m.top) - y;
    setMapping(m, cw / 2 + dx0 * a + dy0 * b, h / 2 + dx0 * c + dy0 * d, a, c, b, d, cw, h);
    drawMaskedMapped(src, dst.image, m, maskOffset);
}

}  // namespace vm

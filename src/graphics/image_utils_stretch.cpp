// Stretched copies: nearest pixel (plain block transfers) and area average
// (smooth screenshots and the panorama distortion).
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/image_utils.h"

namespace vm {

namespace {

const uint8_t kBlack[3] = {0, 0, 0};

// Colour bytes (B, G, R) of a pixel of a 24-bit or 8-bit picture; black for
// other depths. The caller keeps x and y inside the picture.
const uint8_t* colourAt(const DibImage& img, int x, int y) {
    if (img.bitCount == 24) return img.row(y) + 3 * x;
    if (img.bitCount == 8 && img.paletteCount == 256) return img.palette.data() + 4 * img.row(y)[x];
    return kBlack;
}

bool usable(const Surface& from, const Area& src, const Surface& to, const Area& dst) {
    return from.hasPicture() && to.image.bitCount == 24 && src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
}

// Sums `count` source values (stride `step` bytes apart) over the span that
// destination index i covers, weighted by overlap; the result is the average.
// One source pixel is `dstLen` units wide, one destination pixel `srcLen`.
void averageSpan(const uint8_t* values, size_t step, int i, int srcLen, int dstLen, uint8_t out[3]) {
    const int64_t start = int64_t(i) * srcLen, end = start + srcLen;
    int64_t sum[3] = {0, 0, 0};
    for (int64_t k = start / dstLen; k * dstLen < end; ++k) {
        const int64_t overlap = std::min(end, (k + 1) * dstLen) - std::max(start, k * dstLen);
        const uint8_t* v = values + static_cast<size_t>(k) * step;
        for (int c = 0; c < 3; ++c) sum[c] += v[c] * overlap;
    }
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((sum[c] + srcLen / 2) / srcLen);
}

}  // namespace

void stretchNearest(const Surface& from, Area src, Surface& to, Area dst) {
    if (!usable(from, src, to, dst)) return;
    const DibImage& in = from.image;
    DibImage& out = to.image;
    const int x0 = std::max(dst.x, 0), x1 = std::min<int64_t>(int64_t(dst.x) + dst.w, out.width);
    const int y0 = std::max(dst.y, 0), y1 = std::min<int64_t>(int64_t(dst.y) + dst.h, out.height);
    for (int y = y0; y < y1; ++y) {
        const int64_t sy = src.y + int64_t(y - dst.y) * src.h / dst.h;
        if (sy < 0 || sy >= in.height) continue;
        uint8_t* p = out.row(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, p += 3) {
            const int64_t sx = src.x + int64_t(x - dst.x) * src.w / dst.w;
            if (sx >= 0 && sx < in.width) std::memcpy(p, colourAt(in, int(sx), int(sy)), 3);
        }
    }
}

void stretchSmooth(const Surface& from, Area src, Surface& to, Area dst) {
    if (!usable(from, src, to, dst)) return;
    const DibImage& in = from.image;
    // Source area inside the picture: reads beyond its edges repeat the edge.
    src.x = std::clamp(src.x, 0, in.width - 1);
    src.y = std::clamp(src.y, 0, in.height - 1);
    src.w = std::min(src.w, in.width - src.x);
    src.h = std::min(src.h, in.height - src.y);
    // Pass 1: the source rows as 24-bit bytes; pass 2: each row shrunk or
    // grown to dst.w; pass 3: each column to dst.h.
    std::vector<uint8_t> row(static_cast<size_t>(src.w) * 3);
    std::vector<uint8_t> wide(static_cast<size_t>(dst.w) * src.h * 3);
    for (int j = 0; j < src.h; ++j) {
        for (int i = 0; i < src.w; ++i) std::memcpy(&row[3 * static_cast<size_t>(i)], colourAt(in, src.x + i, src.y + j), 3);
        uint8_t* line = &wide[static_cast<size_t>(j) * dst.w * 3];
        for (int i = 0; i < dst.w; ++i) averageSpan(row.data(), 3, i, src.w, dst.w, line + 3 * i);
    }
    DibImage& out = to.image;
    const size_t rowStep = static_cast<size_t>(dst.w) * 3;
    for (int y = std::max(dst.y, 0); y < std::min<int64_t>(int64_t(dst.y) + dst.h, out.height); ++y) {
        for (int x = std::max(dst.x, 0); x < std::min<int64_t>(int64_t(dst.x) + dst.w, out.width); ++x) {
            const uint8_t* column = &wide[3 * static_cast<size_t>(x - dst.x)];
            averageSpan(column, rowStep, y - dst.y, src.h, dst.h, out.row(y) + 3 * x);
        }
    }
}

}  // namespace vm

/*
 * Rewrites colour bytes through 256-entry tables that map c to min(255, c × factor / 255). A
 * factor of 255 leaves bytes unchanged, and 128 maps 200 to 100. 24-bit pictures are scaled only
 * in their first drawn cell; paletted ones have their palette scaled instead.
 */
#include "graphics/image_filters.h"

#include <algorithm>
#include <array>

namespace vm {

namespace {

using Scale = std::array<uint8_t, 256>;

Scale scaleTable(int factor) {
    Scale t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<uint8_t>(std::min<int64_t>(255, int64_t(c) * factor / 255));
    return t;
}

// Applies one table per byte position (B, G, R) to the first drawn cell.
void scaleFirstCell(Surface& s, const Scale& blue, const Scale& green, const Scale& red) {
    const int w = std::min(s.drawnCellWidth(), s.image.width);
    for (int y = 0; y < s.image.height; ++y) {
        uint8_t* p = s.image.row(y);
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = blue[p[0]];
            p[1] = green[p[1]];
            p[2] = red[p[2]];
        }
    }
}

}  // namespace

void applyBrightness(Surface& s, int n) {
    const Scale t = scaleTable(n);
    if (s.image.bitCount == 24) {
        scaleFirstCell(s, t, t, t);
        return;
    }
    // Palette entries take four bytes each; every fourth byte (index 3, 7, ...) is left as is.
    for (size_t i = 0; i < s.image.palette.size(); ++i)
        if (i % 4 != 3) s.image.palette[i] = t[s.image.palette[i]];
}

bool applyChannelFactors(Surface& s, int red, int green, int blue) {
    if (s.image.bitCount != 24) return false;
    scaleFirstCell(s, scaleTable(blue), scaleTable(green), scaleTable(red));
    return true;
}

void mergeMask(Surface& picture, const Surface& mask) {
    const int cw = picture.drawnCellWidth(), h = picture.image.height;
    Surface merged;
    merged.createBlank(2 * cw, h);
    merged.copyFrom(0, 0, cw, h, picture, 0, 0);
    merged.copyFrom(cw, 0, cw, h, mask, 0, 0);
    // The merged image replaces the picture's own, so only the first cell remains beside the mask.
    picture.image = std::move(merged.image);
    picture.mode = TransMode::alpha;
}

}  // namespace vm

/*
 * Makes the raw pixel targets that plug-ins draw into, and copies pictures into targets they pass
 * back. copyPictureTo refuses any target usableTarget rejects, clips the copy to both sizes, then
 * picks a row copier by the source's depth.
 */
#include "plugin/device_context.h"

#include <algorithm>
#include <cstring>

#include "graphics/pixel_source.h"

namespace vm {

VelmDC targetFor(Surface& s) {
    DibImage& img = s.image;
    // Any other surface gets a zero target, whose null bits usableTarget refuses.
    if (img.bitCount != 24 || img.bits.empty()) return VelmDC{};
    return VelmDC{img.width, img.height, img.stride, img.bits.data()};
}

bool usableTarget(const VelmDC* dc) {
    return dc && dc->bits && dc->width > 0 && dc->height > 0 && dc->width <= kMaxPictureSide &&
           dc->height <= kMaxPictureSide && dc->stride >= 3 * dc->width;
}

namespace {

template <int Bits>
void copyRows(const DibImage& picture, VelmDC* dc, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const SourceRow<Bits> src = sourceRow<Bits>(picture, y);
        // Source row y lands on target row height-1-y, so the target is filled bottom-up: with a
        // height of 100, row 0 goes to row 99.
        uint8_t* dst = dc->bits + static_cast<size_t>(dc->height - 1 - y) * static_cast<size_t>(dc->stride);
        if constexpr (Bits == 24) {
            std::memcpy(dst, src.row, static_cast<size_t>(width) * 3);
        } else {
            for (int x = 0; x < width; ++x) std::memcpy(dst + 3 * x, src.colour(x), 3);
        }
    }
}

}  // namespace

void copyPictureTo(const DibImage& picture, VelmDC* dc) {
    if (!usableTarget(dc)) return;
    const int width = std::min(picture.width, dc->width);
    const int height = std::min(picture.height, dc->height);
    switch (drawableDepth(picture)) {
    case 24: copyRows<24>(picture, dc, width, height); break;
    case 8: copyRows<8>(picture, dc, width, height); break;
    default: break;
    }
}

}  // namespace vm

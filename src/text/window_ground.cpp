// The text window's part of composition: the ground (a multiplying colour
// filter or the window picture), then the text layer with its shadow.
#include <algorithm>

#include "engine.h"
#include "graphics/draw.h"
#include "graphics/mul_table.h"
#include "graphics/text_window_layer.h"
#include "text/text_layer.h"

namespace vm {

namespace {

void filterByColour(Surface& target, const ClipRect& r, uint32_t rgb) {
    // Bytes of the 24-bit pixels are taken as blue, green, red, and each byte is looked up in the
    // table row picked by the matching component of the colour.
    const auto& blue = mulTable[rgb & 0xFF];
    const auto& green = mulTable[(rgb >> 8) & 0xFF];
    const auto& red = mulTable[(rgb >> 16) & 0xFF];
    for (int y = r.top; y <= r.bottom; ++y) {
        uint8_t* p = target.image.row(y) + 3 * r.left;
        for (int x = r.left; x <= r.right; ++x, p += 3) {
            p[0] = blue[p[0]];
            p[1] = green[p[1]];
            p[2] = red[p[2]];
        }
    }
}

// Each channel is looked up against 255 - a, so coverage 0 uses column 255 and full coverage 255
// uses column 0.
inline void darkenPixel(uint8_t* p, int a) {
    p[0] = mulTable[p[0]][255 - a];
    p[1] = mulTable[p[1]][255 - a];
    p[2] = mulTable[p[2]][255 - a];
}

inline void blendPixel(uint8_t* p, const uint8_t* layer, int a) {
    // layer[k] is added without being weighted by a, and the sum is capped at 255 so it still fits
    // in a byte.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, mulTable[p[k]][255 - a] + layer[k]));
}

// Darkens every pixel of `r` by the coverage (dx, dy) before it.
void offsetShadow(Engine& e, Surface& target, const ClipRect& r, int dx, int dy) {
    TextState& t = e.text;
    for (int y = r.top; y <= r.bottom; ++y) {
        // sy is the coverage row the shadow comes from, and rows outside the coverage map are
        // skipped.
        const int sy = y - dy;
        if (sy < 0 || sy >= t.coverageHeight) continue;
        const uint8_t* cov = coverageRow(t, sy);
        uint8_t* p = target.image.row(y);
        // x0..x1 keeps x - dx inside 0..coverageWidth-1. For example, dx = 2 and coverageWidth 640
        // allow x from 2 to 641, further clipped by r.
        const int x0 = std::max(r.left, dx), x1 = std::min(r.right, t.coverageWidth - 1 + dx);
        for (int x = x0; x <= x1; ++x)
            if (const int a = cov[x - dx]) darkenPixel(p + 3 * x, a);
    }
}

// Lays the text over `r`; with the plain shadow each pixel is first darkened
// by the coverage of its left neighbour, as the glyph renderer leaves it.
void blendLayer(Engine& e, Surface& target, const ClipRect& r, bool plainShadow) {
    TextState& t = e.text;
    const Surface& layer = e.gfx.textLayerSurface;
    for (int y = r.top; y <= r.bottom; ++y) {
        const uint8_t* cov = coverageRow(t, y);
        const uint8_t* l = layer.image.row(y);
        uint8_t* p = target.image.row(y);
        for (int x = r.left; x <= r.right; ++x) {
            // x > 0 keeps cov[x - 1] inside the row. The plain shadow is always one pixel to the
            // right of the text, and it is darkened before the text pixel itself is blended.
            if (plainShadow && x > 0 && cov[x - 1]) darkenPixel(p + 3 * x, cov[x - 1]);
            if (const int a = cov[x]) blendPixel(p + 3 * x, l + 3 * x, a);
        }
    }
}

// Clips to the screen and then to the target's own size, with right and bottom edges inclusive in
// both.
ClipRect targetClip(const Engine& e, const Surface& target, const ClipRect& rect) {
    const ScreenSize s = screenSize(e);
    return intersect(intersect(rect, {0, 0, s.width - 1, s.height - 1}),
                     {0, 0, target.image.width - 1, target.image.height - 1});
}

}  // namespace

void paintWindowBackground(Engine& e, Surface& target, const ClipRect& rect) {
    TextWindow& w = e.text.window;
    // The flag is set before any early return, so a target that is not 24-bit or an empty clip
    // still counts the window as drawn. windowErase depends on this flag.
    w.windowDrawn = 1;
    if (target.image.bitCount != 24) return;
    // The ground covers only the part of the clip that lies inside the window rectangle.
    const ClipRect r = intersect(targetClip(e, target, rect), {w.windowLeft, w.windowTop, w.windowRight, w.windowBottom});
    if (isEmpty(r)) return;
    // A windowColor of -1 selects the picture, and with no picture loaded nothing is drawn.
    if (w.windowColor == -1) {
        if (w.windowImage.hasPicture()) drawSurface(w.windowImage, target, &r, w.windowLeft, w.windowTop, screenSize(e));
        return;
    }
    // Only the low 24 bits count, so the top byte of windowColor is ignored.
    const uint32_t rgb = static_cast<uint32_t>(w.windowColor) & 0xFFFFFF;
    if (rgb != 0xFFFFFF) filterByColour(target, r, rgb);
}

void composeText(Engine& e, Surface& target, const ClipRect& rect) {
    paintWindowBackground(e, target, rect);
    const TextWindow& w = e.text.window;
    // The text is skipped when it is hidden or the target is not 24-bit, but the ground above has
    // already been painted.
    if (w.textHidden || target.image.bitCount != 24) return;
    ensureTextLayer(e);
    // The text uses the screen clip only, not the window rectangle, so it may lie outside the
    // window.
    const ClipRect r = targetClip(e, target, rect);
    if (isEmpty(r)) return;
    // The offset shadow gets its own pass before the text, while the plain shadow is done per
    // pixel inside blendLayer.
    if (w.shadow && w.shadowOffsetMode) offsetShadow(e, target, r, w.shadowDx, w.shadowDy);
    blendLayer(e, target, r, w.shadow && !w.shadowOffsetMode);
}

void composeTextWindow(Engine& e, Surface& scene, const ClipRect& clip) {
    // Unless textMode is set, nothing is composed at all, not even the ground.
    if (e.text.window.textMode) composeText(e, scene, clip);
}

}  // namespace vm

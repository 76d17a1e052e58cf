// What the scene asks of the text window (graphics/text_window_layer.h).
#include "graphics/text_window_layer.h"

#include <algorithm>
#include <vector>

#include "engine.h"
#include "graphics/image_loader.h"
#include "graphics/mul_table.h"
#include "graphics/scene.h"
#include "platform/common/sjis.h"
#include "text/text_layer.h"

namespace vm {

// Drawn only when the window is both wanted and in text mode; either flag at 0 hides it.
bool textWindowVisible(const Engine& e) { return e.text.window.windowWanted && e.text.window.textMode; }

bool textWindowBehind(const Engine& e) { return e.text.window.windowBehind != 0; }

// The right-click menu's window hiding is not part of the window record.
bool textWindowHiddenByMenu(const Engine&) { return false; }

// A standing-picture change keeps the window when keepWindowOnStanding is set; every other change
// erases it.
void eraseTextWindowForScene(Engine& e, bool standingPicture) {
    if (standingPicture && e.text.window.keepWindowOnStanding) return;
    eraseWindow(e);
}

// Null when the window has no picture, so callers fall back to the plain window colour.
Surface* textWindowPicture(Engine& e) {
    Surface& s = e.text.window.windowImage;
    return s.hasPicture() ? &s : nullptr;
}

ClipRect textWindowRect(const Engine& e) { return windowRect(e); }

// Copies the tag, clears it, then loads that same tag into the same surface. With no tag there is
// nothing to reload.
void reloadTextWindowPicture(Engine& e) {
    Surface& s = e.text.window.windowImage;
    const std::string tag = s.tag;
    if (tag.empty()) return;
    s.tag.clear();
    loadImage(e, s, tag);
}

// Draws a Shift-JIS string into a 24-bit surface only. Each byte of the text takes one cell of
// `charWidth`, so a two-byte character at byte i starts at i*charWidth. For example, "AB" at width
// 8 is 16 pixels wide. Glyphs are first rendered as coverage into a gray buffer, then blended in
// the colour over the clipped area. A weight of 700 or more selects bold.
void drawFontText(Engine& e, Surface& target, const ClipRect& clip, std::string_view face, int x, int y,
                  int charWidth, int charHeight, int weight, uint32_t rgb, int64_t background,
                  std::string_view text) {
    if (charWidth <= 0 || charHeight <= 0 || target.image.bitCount != 24) return;
    const int64_t width64 = static_cast<int64_t>(text.size()) * charWidth;
    // The width is computed in 64 bits and checked against the picture size limit before the
    // buffer is allocated.
    if (!pictureSizeAllowed(width64, charHeight, 8)) return;
    const int width = static_cast<int>(width64);
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * charHeight, 0);
    GrayCanvas canvas{coverage.data(), width, charHeight, width};
    const FontSpec spec{sjisToUtf8(std::string(face)), charHeight, charWidth, weight >= 700, false};
    for (size_t i = 0; i < text.size();) {
        const unsigned char c1 = static_cast<unsigned char>(text[i]);
        // A lead byte with no following byte is taken alone, so the walk never reads past the end.
        const bool pair = isSjisLead(c1) && i + 1 < text.size();
        const char32_t cp = sjisCodePoint(c1, pair ? static_cast<unsigned char>(text[i + 1]) : 0);
        if (cp) e.text.fonts.drawChar(spec, cp, canvas, static_cast<int>(i) * charWidth, 0);
        i += pair ? 2 : 1;
    }
    // The area drawn is the text box cut to `clip` and then to the target's bounds; an empty
    // result draws nothing.
    const ClipRect r = intersect(intersect(clip, {x, y, x + width - 1, y + charHeight - 1}),
                                 {0, 0, target.image.width - 1, target.image.height - 1});
    // Colours come as 0xRRGGBB and are split into the surface's B, G, R byte order.
    const uint8_t bgr[3] = {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16)};
    const uint8_t ground[3] = {static_cast<uint8_t>(background), static_cast<uint8_t>(background >> 8),
                               static_cast<uint8_t>(background >> 16)};
    for (int py = r.top; py <= r.bottom; ++py) {
        uint8_t* p = target.image.row(py) + 3 * r.left;
        const uint8_t* a = coverage.data() + static_cast<size_t>(py - y) * width + (r.left - x);
        for (int px = r.left; px <= r.right; ++px, p += 3, ++a) {
            // A non-negative background fills each pixel first; a negative one blends the text
            // over what is already there.
            if (background >= 0) std::copy(ground, ground + 3, p);
            for (int k = 0; k < 3; ++k) p[k] = mixByte(bgr[k], p[k], *a);
        }
    }
}

}  // namespace vm

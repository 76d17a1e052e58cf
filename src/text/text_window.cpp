/*
 * Keeps the one text window record and the text layer behind it. It resets the window at start-up
 * and at each game restart, maps cells to pixels in either writing direction, builds the text and
 * ruby fonts, and clears or shows the page. The coverage map in TextState and the 24-bit
 * textLayerSurface are sized together by ensureTextLayer(), which every clear calls first, so both
 * match the screen size before they are zeroed. Showing and erasing the window go through
 * showArea(), which marks the rectangle dirty and then refreshes at once or runs the scene's
 * window effect.
 */
#include "text/text_window.h"

#include <algorithm>

#include "engine.h"
#include "graphics/scene.h"
#include "platform/common/sjis_literal.h"
#include "text/text_layer.h"
#include "text/text_sprite.h"

namespace vm {

// Assigning a fresh record first restores every default of TextWindow, palette and speed table
// included. Only the screen-sized rectangle and the three face names are then set on top.
void resetTextWindow(TextWindow& w, int screenWidth, int screenHeight) {
    w = TextWindow{};
    w.windowRight = screenWidth;
    w.windowBottom = screenHeight;
    w.pendingFontFace = sj("ＭＳ ゴシック");
    w.defaultFontFace = w.pendingFontFace;
    w.fontFace = w.pendingFontFace;
}

void resetWindow(Engine& e) {
    const ScreenSize s = screenSize(e);
    resetTextWindow(e.text.window, s.width, s.height);
    // Dropping gameStart makes the next restartTextWindow() capture the window as the define block
    // leaves it, not an older copy.
    e.text.gameStart.reset();
    ensureTextLayer(e);
    clearTextLayer(e);
    std::fill(e.text.glyph.pixels.begin(), e.text.glyph.pixels.end(), 0);
}

// The first call after resetWindow() stores the current window as gameStart. Each later call
// copies that back, so settings a finished game made do not carry into the next one. Face and
// direction come from the pending values, as at a page clear.
void restartTextWindow(Engine& e) {
    TextState& t = e.text;
    if (t.gameStart) t.window = *t.gameStart;
    else t.gameStart = t.window;
    TextWindow& w = t.window;
    w.column = w.line = 0;
    w.windowDrawn = w.windowWanted = 0;
    w.textHidden = 0;
    w.fontFace = w.pendingFontFace;
    w.vertical = w.pendingVertical;
    clearTextLayer(e);
}

CellPos cellPosition(const TextWindow& w, int column, int line) {
    CellPos p;
    if (w.vertical) {
        p.x = w.textLeft + (w.columns - line - 1) * w.pitchX;
        p.y = w.textTop + column * w.pitchY;
        if (w.rubyOn) p.x += w.fontWidth - w.pitchX;
    } else {
        p.x = w.textLeft + column * w.pitchX;
        p.y = w.textTop + line * w.pitchY;
        if (w.rubyOn) p.y += w.pitchY - w.fontHeight;
    }
    return p;
}

GlyphFont textFont(const TextWindow& w) {
    return {w.fontFace, w.fontWidth, w.fontHeight, w.bold != 0, w.vertical != 0};
}

GlyphFont rubyFont(const TextWindow& w) {
    GlyphFont f;
    f.face = w.rubyFace.empty() ? w.fontFace : w.rubyFace;
    // A value of -1 means half the text font, so a 26-pixel font gives 13-pixel ruby. Integer
    // division rounds odd sizes down. Ruby is always bold.
    f.width = w.rubyWidth == -1 ? w.fontWidth / 2 : w.rubyWidth;
    f.height = w.rubyHeight == -1 ? w.fontHeight / 2 : w.rubyHeight;
    f.bold = true;
    f.vertical = w.vertical != 0;
    return f;
}

ClipRect intersect(const ClipRect& a, const ClipRect& b) {
    // Edges are inclusive. When the rectangles do not overlap, the result has right < left or
    // bottom < top.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void ensureTextLayer(Engine& e) {
    const ScreenSize s = screenSize(e);
    TextState& t = e.text;
    // Memory is reallocated only when the size changes. The coverage map becomes width*height zero
    // bytes, with the product taken in size_t rather than int. The layer surface is rebuilt when
    // its size or its 24-bit depth differs.
    if (t.coverageWidth != s.width || t.coverageHeight != s.height) {
        t.coverage.assign(static_cast<size_t>(s.width) * s.height, 0);
        t.coverageWidth = s.width;
        t.coverageHeight = s.height;
    }
    Surface& layer = e.gfx.textLayerSurface;
    if (layer.image.width != s.width || layer.image.height != s.height || layer.image.bitCount != 24)
        layer.createBlank(s.width, s.height);
}

void clearTextLayer(Engine& e) {
    ensureTextLayer(e);
    std::fill(e.text.coverage.begin(), e.text.coverage.end(), 0);
    std::fill(e.gfx.textLayerSurface.image.bits.begin(), e.gfx.textLayerSurface.image.bits.end(), 0);
}

void clearPage(Engine& e) {
    TextWindow& w = e.text.window;
    w.column = 0;
    w.line = 0;
    clearTextLayer(e);
    w.fontFace = w.pendingFontFace;
    w.vertical = w.pendingVertical;
    // The page's links go with it.
    TextEngineState& d = e.text.display;
    d.links.clear();
    // Link ids start again from linkBase on each new page.
    d.nextLinkId = d.linkBase;
}

ClipRect windowRect(const Engine& e, int widen) {
    const TextWindow& w = e.text.window;
    const ScreenSize s = screenSize(e);
    // `widen` grows only the right and bottom edges, before clipping to the screen's last pixel. A
    // default 640×480 window, right edge 640, is clipped to 639.
    return intersect({w.windowLeft, w.windowTop, w.windowRight + widen, w.windowBottom + widen},
                     {0, 0, s.width - 1, s.height - 1});
}

void showArea(Engine& e, const ClipRect& rect, bool windowEffect) {
    // An empty rectangle returns before anything is marked dirty.
    if (isEmpty(rect)) return;
    addDirty(e, rect.left, rect.top, rect.right, rect.bottom);
    if (!windowEffect) {
        refreshDirty(e);
        return;
    }
    const EffectDef& d = e.scene.effects.window;
    displayDirty(e, d.type, d.duration, d.mask);
}

void showTextWindow(Engine& e) {
    TextWindow& w = e.text.window;
    // Does nothing when the window is already drawn. Otherwise windowWanted is set before the area
    // is recomposed.
    if (w.windowDrawn) return;
    w.windowWanted = 1;
    showArea(e, windowRect(e, 2), true);
}

void eraseWindow(Engine& e) {
    TextWindow& w = e.text.window;
    // Does nothing unless the window is drawn and eraseMode is non-zero. Both flags are cleared
    // before the area is recomposed.
    if (!w.windowDrawn || !w.eraseMode) return;
    w.windowWanted = 0;
    w.windowDrawn = 0;
    showArea(e, windowRect(e, 2), true);
}

}  // namespace vm

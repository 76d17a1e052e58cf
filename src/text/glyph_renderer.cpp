// One character into the text layer: the font drawn at three times the cell
// size, filtered 1 2 1 / 2 4 2 / 1 2 1 down to coverage, then blended with
// its shadow into the display surface.
#include <algorithm>
#include <cstring>

#include "engine.h"
#include "graphics/mul_table.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "text/text_layer.h"

namespace vm {

namespace {

// Vertical faces get an "@" prefix and swap width and height. The height is three times the cell,
// and the width is half of three cell widths because the font width is per half-width character.
// For example, a 16 × 16 cell gives height 48 and width 24.
FontSpec rasterSpec(const GlyphFont& f) {
    FontSpec s;
    s.face = (f.vertical ? "@" : "") + sjisToUtf8(f.face);
    s.height = 3 * (f.vertical ? f.width : f.height);
    s.width = 3 * (f.vertical ? f.height : f.width) / 2;
    s.bold = f.bold;
    s.vertical = f.vertical;
    return s;
}

const FontSpec& specFor(TextState& t, const GlyphFont& f) {
    // A height of 0 means no spec has been computed yet, so the spec is rebuilt then or whenever
    // the font changes.
    if (!(t.lastFont == f) || t.lastSpec.height == 0) {
        t.lastFont = f;
        t.lastSpec = rasterSpec(f);
    }
    return t.lastSpec;
}

void ensureGlyphSurface(GlyphSurface& g, int width, int height) {
    // The surface only grows, and growing discards the old pixels. A smaller request keeps the
    // larger buffer, so callers must use g.width as the row stride.
    if (g.width >= width && g.height >= height) return;
    g.width = width;
    g.height = height;
    g.pixels.assign(static_cast<size_t>(width) * height, 0);
}

// The white-on-black picture of the character at three times the cell size.
void rasterizeCell(TextState& t, const GlyphFont& f, unsigned char c1, unsigned char c2) {
    const int w3 = 3 * f.width, h3 = 3 * f.height;
    ensureGlyphSurface(t.glyph, w3, h3);
    GrayCanvas canvas{t.glyph.pixels.data(), t.glyph.width, t.glyph.height, t.glyph.width};
    // Only the w3 × h3 region that is used gets cleared, row by row at the stride.
    for (int y = 0; y < h3; ++y) std::memset(canvas.bits + static_cast<size_t>(y) * canvas.stride, 0, w3);
    const FontSpec& spec = specFor(t, f);
    // If c1 is a lead byte, (c1, c2) is one double-byte character. Otherwise c2 is drawn as a
    // second half-width character, unless c2 is itself a lead byte.
    const bool pair = isSjisLead(c1);
    // A single byte is drawn with the byte after it, as two half-width characters.
    const char32_t first = sjisCodePoint(c1, c2);
    const char32_t second = pair || isSjisLead(c2) ? 0 : sjisCodePoint(c2, 0);
    const int halfStep = spec.width;
    // Bold draws a second pass shifted one pixel right at triple resolution.
    for (int pass = 0; pass < (f.bold ? 2 : 1); ++pass) {
        if (first) t.fonts.drawChar(spec, first, canvas, pass, 0);
        // Codes below 0x20 are not drawn as the second character.
        if (second && second >= 0x20) {
            // Vertically, the second character goes halfStep below the first instead of beside it.
            if (f.vertical) t.fonts.drawChar(spec, second, canvas, pass, halfStep);
            else t.fonts.drawChar(spec, second, canvas, pass + halfStep, 0);
        }
    }
}

// Coverage of output pixel (i, j) from its 3×3 block.
inline int filteredCoverage(const GlyphSurface& g, int i, int j) {
    // The block for output (i, j) starts at (3i, 3j) and the weights sum to 16. A fully white
    // block gives 255, while a lone white centre gives 4 × 255 / 16 = 63.
    const uint8_t* r0 = g.pixels.data() + static_cast<size_t>(3 * j) * g.width + 3 * i;
    const uint8_t* r1 = r0 + g.width;
    const uint8_t* r2 = r1 + g.width;
    return (r0[0] + r0[2] + r2[0] + r2[2] + 2 * (r0[1] + r1[0] + r1[2] + r2[1]) + 4 * r1[1]) / 16;
}

// Each channel is looked up against 255 − a in mulTable, so stronger coverage darkens more.
inline void darken(uint8_t* p, int a) {
    const auto& m = mulTable;
    p[0] = m[p[0]][255 - a];
    p[1] = m[p[1]][255 - a];
    p[2] = m[p[2]][255 - a];
}

struct Cell {
    int x, y, width, height;
};

// The filtered coverage of the whole cell, row by row (width × height).
void filterCell(const GlyphSurface& g, const Cell& c, std::vector<uint8_t>& out) {
    // The output is resized rather than reallocated, so one scratch vector serves every cell.
    out.resize(static_cast<size_t>(c.width) * c.height);
    for (int j = 0; j < c.height; ++j)
        for (int i = 0; i < c.width; ++i) out[static_cast<size_t>(j) * c.width + i] = static_cast<uint8_t>(filteredCoverage(g, i, j));
}

void offsetShadow(Surface& display, const Cell& c, const std::vector<uint8_t>& cov, int dx, int dy) {
    const int w = display.image.width, h = display.image.height;
    for (int j = 0; j < c.height; ++j) {
        const int y = c.y + j + dy;
        // Rows and columns off the display are skipped one by one, so a shadow partly off screen
        // still draws its visible part.
        if (y < 0 || y >= h) continue;
        uint8_t* row = display.image.row(y);
        const uint8_t* a = cov.data() + static_cast<size_t>(j) * c.width;
        for (int i = 0; i < c.width; ++i) {
            const int x = c.x + i + dx;
            if (x >= 0 && x < w && a[i]) darken(row + 3 * x, a[i]);
        }
    }
}

void blendText(Engine& e, const Cell& c, const std::vector<uint8_t>& cov, bool plainShadow) {
    TextState& t = e.text;
    Surface& display = e.gfx.displaySurface;
    Surface& layer = e.gfx.textLayerSurface;
    const TextWindow& w = t.window;
    // Byte 0 of each pixel pairs with textBlue and byte 2 with textRed.
    const uint8_t colour[3] = {static_cast<uint8_t>(w.textBlue), static_cast<uint8_t>(w.textGreen),
                               static_cast<uint8_t>(w.textRed)};
    // The three pictures are the screen size; the limits guard a display
    // surface that was never made.
    const int dw = std::min({display.image.width, layer.image.width, t.coverageWidth});
    const int dh = std::min({display.image.height, layer.image.height, t.coverageHeight});
    for (int j = 0; j < c.height; ++j) {
        const int y = c.y + j;
        if (y < 0 || y >= dh) continue;
        uint8_t* drow = display.image.row(y);
        uint8_t* lrow = layer.image.row(y);
        // Coverage is also stored per screen pixel in the text state's coverage map.
        uint8_t* crow = coverageRow(t, y);
        const uint8_t* a = cov.data() + static_cast<size_t>(j) * c.width;
        for (int i = 0; i < c.width; ++i) {
            const int x = c.x + i;
            if (x < 0 || x >= dw) continue;
            const int cv = a[i];
            crow[x] = static_cast<uint8_t>(cv);
            for (int k = 0; k < 3; ++k) {
                const int v = mulTable[colour[k]][cv];
                lrow[3 * x + k] = static_cast<uint8_t>(v);
                // The existing pixel is attenuated by 255 − cv and the coloured text is added,
                // clamped to 255; at cv = 255 the pixel becomes the text colour.
                drow[3 * x + k] = static_cast<uint8_t>(std::min(255, mulTable[drow[3 * x + k]][255 - cv] + v));
            }
            // The plain shadow darkens the pixel to the right. The next column's blend then draws
            // over it, so the shadow shows only where text is weaker.
            if (plainShadow && cv && x + 1 < dw) darken(drow + 3 * (x + 1), cv);
        }
    }
}

}  // namespace

const std::vector<uint8_t>& glyphCoverage(Engine& e, const GlyphFont& font, unsigned char c1, unsigned char c2) {
    TextState& t = e.text;
    GlyphCoverageCache& cache = t.coverageCache;
    // A different font invalidates every cached cell.
    if (!(cache.font == font)) {
        cache.font = font;
        cache.cells.clear();
    }
    // The key packs both bytes, because a single byte is cached together with the half-width
    // character that follows it.
    const uint16_t key = static_cast<uint16_t>(c1 << 8 | c2);
    if (auto it = cache.cells.find(key); it != cache.cells.end()) return it->second;
    rasterizeCell(t, font, c1, c2);
    filterCell(t.glyph, Cell{0, 0, font.width, font.height}, t.glyph.cellCoverage);
    // A full cache is emptied completely rather than losing one entry.
    if (cache.cells.size() >= GlyphCoverageCache::kMaxCells) cache.cells.clear();
    // The filtered result in the glyph's scratch vector is copied into the cache.
    return cache.cells.emplace(key, t.glyph.cellCoverage).first->second;
}

void checkCellDrawable(Engine& e, int x, int y) {
    const TextWindow& w = e.text.window;
    // Writing while text mode is off is reported as a script error.
    if (!w.textMode) e.scriptError(sj("エラー！"), sj("textmodeが非表示設定なのに文字を書こうとしました。"));
    const ScreenSize s = screenSize(e);
    // The cell must end strictly inside both the screen and the window. With a 16-wide font on a
    // 640-wide screen, x may be at most 623.
    if (x < 0 || y < 0 || x + w.fontWidth >= s.width || y + w.fontHeight >= s.height || x < w.windowLeft ||
        y < w.windowTop || x + w.fontWidth >= w.windowRight || y + w.fontHeight >= w.windowBottom)
        e.scriptError(sj("エラー！"), sj("文字がウィンドウからはみ出ました"));
}

// The scratch surface is sized when a glyph is drawn, after its cell has been
// checked against the window: an absurd glyph size ends in the script error,
// not in an allocation of gigabytes.
void prepareGlyphFont(Engine& e, const GlyphFont& font) {
    // This only fills the spec cache in TextState, so the next glyph in this font reuses it.
    specFor(e.text, font);
}

ClipRect drawGlyph(Engine& e, const GlyphFont& font, unsigned char c1, unsigned char c2, int x, int y) {
    // Non-positive sizes draw nothing and return an empty rectangle (right < left).
    if (font.width <= 0 || font.height <= 0) return {0, 0, -1, -1};
    ensureTextLayer(e);
    TextState& t = e.text;
    const TextWindow& w = t.window;
    const Cell cell{x, y, font.width, font.height};
    const std::vector<uint8_t>& coverage = glyphCoverage(e, font, c1, c2);
    // The offset shadow goes onto the display first so the text blends over it.
    const bool offsetForm = w.shadow && w.shadowOffsetMode;
    if (offsetForm) offsetShadow(e.gfx.displaySurface, cell, coverage, w.shadowDx, w.shadowDy);
    blendText(e, cell, coverage, w.shadow && !w.shadowOffsetMode);

    // The rectangle is inclusive and widened to cover the shadow; with dx = 2 and dy = −1, right
    // grows by 2 and top moves up by 1.
    ClipRect r{x, y, x + font.width - 1, y + font.height - 1};
    if (offsetForm) {
        r.left = std::min(r.left, r.left + w.shadowDx);
        r.top = std::min(r.top, r.top + w.shadowDy);
        r.right = std::max(r.right, r.right + w.shadowDx);
        r.bottom = std::max(r.bottom, r.bottom + w.shadowDy);
    } else if (w.shadow) {
        // The plain shadow adds one column on the right.
        r.right += 1;
    }
    const ScreenSize s = screenSize(e);
    return intersect(r, {0, 0, s.width - 1, s.height - 1});
}

ClipRect drawTextGlyph(Engine& e, unsigned char c1, unsigned char c2, int x, int y) {
    return drawGlyph(e, textFont(e.text.window), c1, c2, x, y);
}

}  // namespace vm

/*
 * Draws Shift-JIS text straight into a 24-bit picture in the text window's font, one glyph cell at
 * a time. drawChoiceText joins each lead byte with the byte after it and takes that cell's
 * coverage from glyphCoverage. blendCell then darkens for a shadow or outline and blends the
 * colour in, both through mulTable. textCells counts cells with the same pairing rule.
 */
#include "text/choice_text.h"

#include <algorithm>

#include "engine.h"
#include "graphics/mul_table.h"
#include "platform/common/sjis.h"
#include "text/text_layer.h"

namespace vm {

namespace {

void blendPixel(uint8_t* p, const uint8_t colour[3], int a) {
    // Mixes the pixel and the colour by coverage a out of 255 through mulTable, capped at 255.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, mulTable[p[k]][255 - a] + mulTable[colour[k]][a]));
}

void darkenPixel(uint8_t* p, int a) {
    for (int k = 0; k < 3; ++k) p[k] = mulTable[p[k]][255 - a];
}

// One cell's coverage into the picture: the shadow one pixel right (style 0)
// or a black ring (style 2) first, then the colour.
void blendCell(Surface& target, const std::vector<uint8_t>& cov, int w, int h, int x0, int y0, const uint8_t colour[3],
               int style) {
    const int tw = target.image.width, th = target.image.height;
    // Coverage outside the cell reads 0, which lets the loops reach the one-pixel border around
    // it.
    auto covAt = [&](int i, int j) { return i < 0 || j < 0 || i >= w || j >= h ? 0 : cov[static_cast<size_t>(j) * w + i]; };
    for (int j = -1; j <= h; ++j) {
        const int y = y0 + j;
        if (y < 0 || y >= th) continue;
        uint8_t* row = target.image.row(y);
        for (int i = -1; i <= w; ++i) {
            const int x = x0 + i;
            if (x < 0 || x >= tw) continue;
            int under = 0;
            // Style 0 takes the left neighbour's coverage, which moves the shadow one pixel right;
            // style 1 has no underlay.
            if (style == 0) under = covAt(i - 1, j);
            if (style == 2)
                under = std::max({covAt(i - 1, j), covAt(i + 1, j), covAt(i, j - 1), covAt(i, j + 1)});
            if (under) darkenPixel(row + 3 * x, under);
            if (int a = covAt(i, j)) blendPixel(row + 3 * x, colour, a);
        }
    }
}

}  // namespace

int textCells(const std::string& text) {
    int cells = 0;
    // A lead byte at the end still steps 2 and counts one cell, and the loop then ends.
    for (size_t i = 0; i < text.size(); i += isSjisLead(static_cast<unsigned char>(text[i])) ? 2 : 1) ++cells;
    return cells;
}

ClipRect drawChoiceText(Engine& e, Surface& target, const std::string& text, int x, int y, uint32_t rgb) {
    const TextWindow& w = e.text.window;
    const GlyphFont font = textFont(w);
    // The empty rectangle, with right at left-1, is returned without clipping when nothing can be
    // drawn.
    ClipRect changed{x, y, x - 1, y - 1};
    if (font.width <= 0 || font.height <= 0 || target.image.bitCount != 24) return changed;
    // 0xRRGGBB goes into B, G, R byte order: 0x112233 gives {0x33, 0x22, 0x11}.
    const uint8_t colour[3] = {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16)};
    const int style = w.mojiType == 1 ? 1 : w.mojiType == 2 ? 2 : (w.shadow ? 0 : 1);
    int cx = x, cy = y;
    for (size_t i = 0; i < text.size();) {
        const auto c1 = static_cast<unsigned char>(text[i]);
        const bool pair = isSjisLead(c1) && i + 1 < text.size();
        // A single byte is drawn alone: the pair renderer is given a blank.
        const auto c2 = pair ? static_cast<unsigned char>(text[i + 1]) : static_cast<unsigned char>(' ');
        // A full-width space (0x81 0x40) or an ASCII space is not drawn, but it still moves the
        // pen and grows the rectangle.
        if (!(c1 == 0x81 && c2 == 0x40) && c1 != ' ')
            blendCell(target, glyphCoverage(e, font, c1, pair ? c2 : 0), font.width, font.height, cx, cy, colour, style);
        changed.right = std::max(changed.right, cx + font.width);
        changed.bottom = std::max(changed.bottom, cy + font.height);
        i += pair ? 2 : 1;
        if (w.vertical) cy += w.pitchY;
        else cx += w.pitchX;
    }
    // Left and top grow by one for the outline ring; right and bottom already reach cx + width.
    changed.left -= 1;
    changed.top -= 1;
    // Clipped to the picture's bounds.
    return intersect(changed, {0, 0, target.image.width - 1, target.image.height - 1});
}

}  // namespace vm

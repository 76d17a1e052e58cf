// The text layer inside the text subsystem: the coverage map and the colour
// picture, kept at the screen size.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/surface.h"

namespace vm {

struct Engine;
struct TextState;
struct GlyphFont;

// The smoothed coverage of one character (font.width × font.height bytes,
// rows top-down): drawn at three times the size, then filtered. Valid until
// the next character.
const std::vector<uint8_t>& glyphCoverage(Engine& e, const GlyphFont& font, unsigned char c1, unsigned char c2);

// Makes the coverage map and textLayerSurface the screen size (cleared when
// they had to be made).
void ensureTextLayer(Engine& e);

inline uint8_t* coverageRow(TextState& t, int y);

// Intersection of two inclusive rectangles; empty when right < left or bottom < top.
ClipRect intersect(const ClipRect& a, const ClipRect& b);
inline bool isEmpty(const ClipRect& r) { return r.right < r.left || r.bottom < r.top; }

}  // namespace vm

#include "text/text_state.h"

namespace vm {
inline uint8_t* coverageRow(TextState& t, int y) {
    return t.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(t.coverageWidth);
}
}  // namespace vm

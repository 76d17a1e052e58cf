// The selection text drawer: plain lines of text in the window's font drawn
// straight into a picture (the frame's, under an overlay). Selections, text
// buttons, hovered links and the lookback pages use it.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/surface.h"

namespace vm {

struct Engine;

// Draws `text` (Shift-JIS) with its first cell's top-left at (x, y), one
// cell every pitch in the writing direction, in 0xRRGGBB. `mojitype` 1 draws
// without the shadow, 2 outlines in black. Returns the changed rectangle.
ClipRect drawChoiceText(Engine& e, Surface& target, const std::string& text, int x, int y, uint32_t rgb);

// Cells the text takes (a double-byte character or a single byte one cell each,
// as the engine counts them when it types a line).
int textCells(const std::string& text);

}  // namespace vm

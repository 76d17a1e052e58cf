// Drawing one surface's current cell into a 24-bit destination: the sprite
// draw with its transparency modes, and the scaled/rotated and affine draws.
// Sources of other depths than 8 (paletted) and 24 bits draw nothing.
#pragma once

#include "graphics/surface.h"

namespace vm {

// Draws the current cell with its top-left corner at (x, y), clipped to
// `clip` (inclusive; nullptr for the whole destination). A cell index past
// the last cell is lowered to the last cell and stays so.
void drawSurface(Surface& src, Surface& dst, const ClipRect* clip, int x, int y, ScreenSize screen);

// Draws the current cell centred on (cx, cy), scaled by xScale/yScale percent
// and turned by `angle` degrees (nearest source pixel).
void drawScaledRotated(Surface& src, Surface& dst, int cx, int cy, int xScale, int yScale, int angle);

// Draws the current cell centred on (x, y) through the matrix (p q; r t),
// given in thousandths. The source is taken as a colour half and a mask half
// and its mode becomes alpha; a matrix without an inverse draws nothing.
void drawAffine(Surface& src, Surface& dst, int x, int y, int p, int q, int r, int t);

}  // namespace vm

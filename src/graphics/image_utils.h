// Picture helpers of the scene commands and the image utilities: stretched
// copies and the transparency picture made from two renders.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/surface.h"

namespace vm {

// A rectangle of a picture: x, y, width, height.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// Stretches `from` (24-bit or paletted) onto `to` (24-bit), nearest source
// pixel, clipped to both pictures.
void stretchNearest(const Surface& from, Area src, Surface& to, Area dst);

// As stretchNearest, but every destination pixel is the average of the
// source area it covers (smooth both when shrinking and enlarging).
void stretchSmooth(const Surface& from, Area src, Surface& to, Area dst);

// A 24-bit copy of a 24-bit or paletted picture (empty for other depths).
Surface trueColourCopy(const Surface& s);

// The transparency picture (colour half, then mask half: 0 opaque, 255
// transparent) from a render on black and one on white of the same size.
// `trim` drops fully transparent column pairs at both sides and rows at the
// top. False (nothing made) when the renders are missing or differ in size.
bool transparencyFromRenders(const Surface& black, const Surface& white, bool trim, Surface& out);

// Counts of the differences between each channel value and the one before
// it (rows top-down, channels blue, green, red in turn); index d + 255.
using DifferenceHistogram = std::array<int64_t, 512>;
DifferenceHistogram differenceHistogram(const Surface& picture);

// A vertical gradient from colour 1 (top) to colour 2 (bottom) over the
// key-coloured pixels of the first drawn cell; their mask pixels (one drawn
// cell to the right) get `maskValue`. Colours are 0xRRGGBB.
void keyColourGradient(Surface& s, uint32_t from, uint32_t to, uint32_t key, int maskValue);

}  // namespace vm

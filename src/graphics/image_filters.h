// What an image tag does to a picture after decoding: colour filters on the
// first cell and the merge of a separate mask file.
#pragma once

#include "graphics/surface.h"

namespace vm {

// Each byte c of the first drawn cell becomes min(255, c × n / 255). A
// paletted picture has its colour table scaled instead.
void applyBrightness(Surface& s, int n);

// Blue, green and red of the first drawn cell scaled by their factors the
// same way. False (nothing changed) for a paletted picture.
bool applyChannelFactors(Surface& s, int red, int green, int blue);

// Puts the top-left drawn-cell-sized area of `mask` beside the picture's
// first cell as its mask half; the picture becomes 24-bit in mode alpha.
void mergeMask(Surface& picture, const Surface& mask);

}  // namespace vm

// Drawing targets handed to plug-ins, and copies of pictures into targets a
// plug-in hands us (whose sizes we can only check for plausibility).
#pragma once

#include "graphics/surface.h"
#include "velmora/plugin.h"

namespace vm {

// A target describing a 24-bit surface's pixels (null bits when it has none).
VelmDC targetFor(Surface& s);

// Whether a target from a plug-in describes a plausible 24-bit picture.
bool usableTarget(const VelmDC* dc);

// Copies the whole picture (24-bit or paletted) to the target's top-left
// corner, clipped to the target. Does nothing for an unusable target.
void copyPictureTo(const DibImage& picture, VelmDC* dc);

}  // namespace vm

// The text window's part of screen composition.
#pragma once

#include "graphics/surface.h"

namespace vm {

struct Engine;

// Paints the text window (ground, then its text unless hidden) into `scene`
// inside `clip` (inclusive edges).
void composeTextWindow(Engine& e, Surface& scene, const ClipRect& clip);

// Whether composition draws the text window at all.
bool textWindowVisible(const Engine& e);

}  // namespace vm

// Transition effects: bring the window from what it shows (the display
// surface) to the composed scene, frame by frame on the platform clock.
#pragma once

#include <string>

#include "graphics/surface.h"

namespace vm {

struct Engine;

// Runs effect `type` over the rectangle (inclusive; whole screen for null)
// and leaves the display equal to the scene there. Empties the dirty
// rectangle. Type 0 does nothing; unknown types are script errors.
void runEffect(Engine& e, int type, int duration, const std::string& mask, const ClipRect* rect);

// Screen shakes and one-shot display effects.
void quake(Engine& e, int amplitude, int duration);
void quakeAxis(Engine& e, bool horizontal, int rounds, int duration);
void flushout(Engine& e, int duration);
void panoramaTest(Engine& e);

}  // namespace vm

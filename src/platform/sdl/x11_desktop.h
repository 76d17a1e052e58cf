// What SDL does not tell about the desktop the window is on.
#pragma once

#include <SDL.h>

namespace vm {

// Whether a window manager runs on the window's X display (one that can
// make a window full screen for us). Other video drivers always have one.
bool windowManagerRunning(SDL_Window* window);

}  // namespace vm

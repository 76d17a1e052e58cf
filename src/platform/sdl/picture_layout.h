// Where the game's picture goes in the window, and which game pixel a window
// position falls on. Plain arithmetic, apart from SDL so that it can be
// tested alone.
#pragma once

#include "platform/platform.h"

namespace vm {

// The picture of gameW × gameH in an output of outW × outH renderer pixels
// whose top `top` rows hold the menu bar: as large as fits with its aspect
// kept, centred in the rest (black bars at the sides or above and below).
Rect fitPicture(int outW, int outH, int top, int gameW, int gameH);

// The picture's size in a window placed on a desktop area of roomW × roomH
// points (what the bar and the window's frame leave): the largest whole
// multiple of the game's size that fits, and when not even 1× fits, the
// largest size with the aspect kept.
Rect fitWindowPicture(int roomW, int roomH, int gameW, int gameH);

// One coordinate of a window position (in window points, of which the
// window has `winSize` for `outSize` renderer pixels) as a game coordinate,
// for a picture shown from `origin` over `shown` renderer pixels standing
// for `game` pixels. Rounds down, also left of or above the picture.
int toGameCoordinate(int v, int outSize, int winSize, int origin, int shown, int game);

// The reverse, for warping the pointer: the window point in the middle of
// game pixel `v`.
int toWindowCoordinate(int v, int outSize, int winSize, int origin, int shown, int game);

}  // namespace vm

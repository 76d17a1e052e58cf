// The right-click "windowerase": the window and its chips leave the screen
// until the player asks for them again.
#pragma once

namespace vm {

struct Engine;

// Hides the window (whatever `erasetextwindow` says) and the window-chip
// sprites, waits for a left or right click, the space key or Escape, then
// brings both back. Nothing happens when the window is not drawn.
void windowErase(Engine& e);

}  // namespace vm

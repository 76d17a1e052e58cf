// SDL input in the terms of platform.h: key codes, held keys, and the
// Events that one SDL event stands for.
#pragma once

#include <SDL.h>

#include <deque>

#include "platform/platform.h"

namespace vm {

// Key code of platform.h for an SDL key, or key::None.
int keyCodeFromSdl(SDL_Keycode sym);

// Whether the key `keyCode` is held in SDL's keyboard state.
bool sdlKeyHeld(int keyCode);

// Appends the Events of `in` to `out`: none for events of no interest, and
// for keys as a Windows window procedure sees them, a key event followed
// by the character (Return 13, Escape 27, Tab 9, Backspace 8). Typed text
// comes out as one Char per Shift-JIS byte. Mouse positions are also kept in
// `mouseX`/`mouseY`, which wheel and key events report.
void translateSdlEvent(const SDL_Event& in, std::deque<Event>& out, int& mouseX, int& mouseY);

}  // namespace vm

// The window's menu bar drawn with ImGui from the items the engine publishes.
#pragma once

#include <optional>
#include <vector>

#include "platform/platform.h"

namespace vm {

// Draws the bar at the top of the current ImGui frame; returns the id of the
// item the player chose in this frame (font items count from 0), if any.
// `enabled` false draws it greyed out (while a dialog is open).
std::optional<int> drawMenuBar(const std::vector<MenuItemView>& items, bool enabled);

// Whether one of the bar's popups is open (the bar must then stay shown).
bool menuPopupOpen();
// Closes every open popup of the bar (within a frame).
void closeMenuPopups();

// How many of the top-level items fit in a bar as wide as the display; when
// not all do, the rest go to a last popup "»", whose room is kept free.
// Measures with the font of the frame that has begun.
size_t menuItemsThatFit(const std::vector<MenuItemView>& items);

}  // namespace vm

// The one font of the menu bar, the dialogs and the debug window: the
// installed Japanese gothic face, rasterized by FreeType into an atlas that
// every UI context shares.
#pragma once

#include <imgui.h>

#include <memory>

namespace vm {

// Height in pixels of the UI font (9 points, as Windows draws its menus),
// and of the menu bar built on it.
constexpr int kUiFontPixels = 12;
constexpr int kMenuBarHeight = 20;

// The atlas with kana, the common kanji, full-width forms and ASCII; ImGui's
// built-in font when no Japanese face is installed.
std::unique_ptr<ImFontAtlas> makeUiFonts();

// The look of our windows: Windows-like light colours, square corners, and
// the frame padding that makes the menu bar kMenuBarHeight high.
void applyUiStyle(ImGuiStyle& style);

}  // namespace vm

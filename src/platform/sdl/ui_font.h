// The one font of the menu bar, the dialogs, the message boxes and the
// debug window: the installed Japanese gothic face, rasterized by FreeType
// into an atlas that every UI context shares.
#pragma once

#include <imgui.h>

#include <memory>
#include <string>
#include <string_view>

namespace vm {

// Height in pixels of the UI font (9 points, as Windows draws its menus),
// and of the menu bar built on it.
constexpr int kUiFontPixels = 12;
constexpr int kMenuBarHeight = 20;

// The atlas starts with ASCII, kana, the common kanji and full-width forms;
// the glyphs of any other character (※ ☆ ★ → ①, rarer kanji) are added
// when a text that shows it is handed to the window. ImGui's built-in font
// stands in when no Japanese face is installed.
class UiFonts {
public:
    UiFonts();
    ImFontAtlas* atlas() { return atlas_.get(); }
    // Makes the atlas hold every character of `utf8`; true when it had to
    // be built again (each context must then take its texture anew).
    bool cover(std::string_view utf8);

private:
    void build();

    std::unique_ptr<ImFontAtlas> atlas_;
    std::string path_;
    ImFontGlyphRangesBuilder wanted_;
    ImVector<ImWchar> ranges_;  // kept while the atlas uses them
};

// The look of our windows: Windows-like light colours, square corners,
// framed fields, and the frame padding that makes the menu bar
// kMenuBarHeight high.
void applyUiStyle(ImGuiStyle& style);

}  // namespace vm

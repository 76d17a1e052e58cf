// The text window as the scene sees it: a layer that composition paints,
// that scene changes erase, and whose picture some image commands touch;
// and the text renderer that ":s" image tags use. Declared here, where it is
// used, and defined by the text subsystem (text/text_compose.cpp,
// text/text_sprite.cpp), so that graphics never includes text/.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/surface.h"

namespace vm {

struct Engine;

// Whether the text window is to be painted during composition.
bool textWindowVisible(const Engine& e);

// Paints the window ground and, unless the text is hidden, the text layer
// into `scene`, inside `clip`.
void composeTextWindow(Engine& e, Surface& scene, const ClipRect& clip);

// `windowback`: the window lies below the front sprites.
bool textWindowBehind(const Engine& e);

// While `mode_lito` holds: the window was hidden through the right-click menu.
bool textWindowHiddenByMenu(const Engine& e);

// Erases the text window before a scene command changes the picture (with
// the window effect, when it is shown and erasing is on). `standingPicture`:
// the command is `ld`, `cl` or `tal`, which keep the window when the script
// asked so.
void eraseTextWindowForScene(Engine& e, bool standingPicture);

// The window picture (null when the window uses a colour) and its rectangle;
// `spreload -1` reloads the picture from its tag.
Surface* textWindowPicture(Engine& e);
ClipRect textWindowRect(const Engine& e);
void reloadTextWindowPicture(Engine& e);

// Draws Shift-JIS text with a font face at a character cell size (height,
// and the width of a half-width character), top-left at (x, y), in `rgb`,
// clipped to `clip`. `background` >= 0 paints the text's box in that colour.
void drawFontText(Engine& e, Surface& target, const ClipRect& clip, std::string_view face, int x, int y,
                  int charWidth, int charHeight, int weight, uint32_t rgb, int64_t background,
                  std::string_view text);

// Draws the text of a ":s" tag: one colour half and one coverage half per colour.
struct TextSpriteSpec;
void renderTextSprite(Engine& e, Surface& out, const TextSpriteSpec& spec);

}  // namespace vm

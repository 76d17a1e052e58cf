// Stand-ins until the text window is built: no window, nothing drawn.
#include "text/text_compose.h"

#include "engine.h"

namespace vm {

bool textWindowVisible(const Engine&) { return false; }

void composeTextWindow(Engine&, Surface&, const ClipRect&) {}

bool textWindowBehind(const Engine&) { return false; }

bool textWindowHiddenByMenu(const Engine&) { return false; }

void eraseTextWindowForScene(Engine&, bool) {}

Surface* textWindowPicture(Engine&) { return nullptr; }

ClipRect textWindowRect(const Engine&) { return {}; }

void reloadTextWindowPicture(Engine&) {}

void drawFontText(Engine&, Surface&, const ClipRect&, std::string_view, int, int, int, int, int, uint32_t, int64_t,
                  std::string_view) {}

}  // namespace vm

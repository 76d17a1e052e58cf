// Text drawn into pictures rather than into the window: text sprites
// (`strsp`, `strsph`) and the text of ":s" image tags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"
#include "text/text_window.h"

namespace vm {

struct Engine;

// A text sprite: the text laid out in a grid of columns × lines cells.
struct SpriteText {
    std::string text;  // Shift-JIS
    GlyphFont font;
    int columns = 0, lines = 0;
    int pitchX = 0, pitchY = 0;
    bool shadow = false;
    std::vector<uint32_t> colours;  // 0xRRGGBB, one cell each; none: one white cell
};

// The picture of a text sprite: one cell per colour, each a colour half and
// a mask half (mode alpha, not premultiplied, alpha 255, no animation).
void renderSpriteText(Engine& e, const SpriteText& text, Surface& out);

// Renders and stores the text sprite as sprite n through the scene.
void storeTextSprite(Engine& e, int n, const SpriteText& text, int x, int y, bool visible);

// One line of ":s" text: characters of `width` × `height` every `pitch`
// pixels, in style 0 (smoothed as in the window), 1 (drawn directly) or 2
// (outlined in black). A colour of -1 draws black on white.
struct TagText {
    std::string text;  // Shift-JIS
    std::string face;  // Shift-JIS
    int width = 0, height = 0, pitch = 0;
    int style = 0;
    std::vector<int32_t> colours;  // 0xRRGGBB or -1, 1 to 11
};

// The picture of a ":s" tag: cells as for text sprites, premultiplied.
void renderTagText(Engine& e, const TagText& text, Surface& out);

// The ":s" renderer the image loader calls is renderTextSprite() of
// graphics/text_window_layer.h: the tag's sizes, or the window's font and
// `mojitype` style without them.

}  // namespace vm

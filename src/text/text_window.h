// The one text window: its record with the reset values, the cell grid, the
// glyph renderer that lays smoothed characters into the text layer, the page
// clear, and the window background painted during composition.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace vm {

struct Engine;

struct TextWindow {
    int32_t textLeft = 21, textTop = 16;  // pixel position of the top-left cell
    int32_t columns = 23;                 // cells a line (vertical: number of lines)
    int32_t lines = 16;                   // lines a page (vertical: cells a line)
    int32_t fontWidth = 26, fontHeight = 26;
    int32_t pitchX = 26, pitchY = 28;
    int32_t textSpeed = 20;  // ms a character; -1: speedTable[speedMode]
    int32_t bold = 1;
    int32_t shadow = 1;

    int32_t windowColor = 0x999999;  // 0xRRGGBB filter, or -1: windowImage is drawn
    // Window rectangle, all edges inclusive; right and bottom are the screen
    // size after a reset.
    int32_t windowLeft = 0, windowTop = 0, windowRight = 640, windowBottom = 480;
    Surface windowImage;

    // Face names are Shift-JIS, at most 255 bytes.
    std::string fontFace;         // in force on this page
    std::string pendingFontFace;  // from the next page clear on
    std::string defaultFontFace;  // restored by `game`

    int32_t vertical = 0, pendingVertical = 0;
    int32_t column = 0, line = 0;  // text cursor

    int32_t textRed = 255, textGreen = 255, textBlue = 255;
    std::array<uint32_t, 256> colorPalette{};  // 0xRRGGBB, `setcolor`, "&n" in text
    uint32_t linkColor = 0xFFFF00, activeLinkColor = 0x88FFFF;

    int32_t shadowDx = 0, shadowDy = 0, shadowOffsetMode = 0;

    int32_t rubyOn = 0;
    int32_t rubyWidth = -1, rubyHeight = -1;  // -1: half the text font
    std::string rubyFace;                     // empty: fontFace

    int32_t indent = 0;
    std::array<int32_t, 3> speedTable{40, 10, 0};  // slow, normal, fast
    int32_t speedMode = 1;

    int32_t windowWanted = 0;
    int32_t windowDrawn = 0;
    int32_t eraseMode = 1;
    int32_t keepWindowOnStanding = 0;
    int32_t windowBehind = 0;
    int32_t textHidden = 0;
    int32_t textMode = 1;
    std::vector<int> windowChips;

    // Settings beside the record that the commands of the window keep.
    int32_t mojiType = 0;                      // `mojitype`: style of selection and menu text
    std::array<int32_t, 2> speedDialog{0, 0};  // `settextspeed`, read by the text-speed dialog
    bool menuHasTextSpeed = false;             // set by the menu when it carries the text-speed item

    // Font of text sprites (`spfont`); inactive means the window's own font.
    struct SpriteFont {
        bool active = false;
        std::string face;
        int32_t fontWidth = 0, fontHeight = 0, pitchX = 0, pitchY = 0, bold = 0, shadow = 0;
    } spriteFont;
};

// Reset values (new game, start-up): every field as in the record above, the
// window rectangle the whole screen, both face names "ＭＳ ゴシック".
void resetTextWindow(TextWindow& w, int screenWidth, int screenHeight);
// The start-up reset, before the define block: the record to its reset
// values, an empty text layer and coverage map of the screen size.
void resetWindow(Engine& e);
// The restart routine's reset (every start of the game phase). The first one
// keeps the window as the define block left it; later ones go back to that.
// The page is empty, the cursor at 0,0 and the window not shown.
void restartTextWindow(Engine& e);

// Pixel position of a cell (column, line), in the writing direction of the
// page, with the room left for ruby when it is on.
struct CellPos {
    int x = 0, y = 0;
};
CellPos cellPosition(const TextWindow& w, int column, int line);

// A font as the glyph renderer asks for it: the face (Shift-JIS), the cell
// size in pixels, weight and writing direction.
struct GlyphFont {
    std::string face;
    int width = 0, height = 0;
    bool bold = false;
    bool vertical = false;

    bool operator==(const GlyphFont&) const = default;
};
// The window's text font on this page, and its ruby font.
GlyphFont textFont(const TextWindow& w);
GlyphFont rubyFont(const TextWindow& w);

// The fatal errors of a character that cannot be drawn at (x, y): text mode
// off, or a cell that leaves the screen or the window.
void checkCellDrawable(Engine& e, int x, int y);

// Makes the glyph surface large enough for `font` and readies the font.
// Called at the start of every text line and after every click wait.
void prepareGlyphFont(Engine& e, const GlyphFont& font);

// Draws one character (two Shift-JIS bytes; a single byte is drawn as the
// pair it forms with the next) with its top-left at (x, y) in the current
// text colour: coverage into the text layer and coverage map, colour blended
// into the display surface, with bold and both shadow forms. Returns the
// rectangle of the display surface it changed (inclusive edges; for the
// per-character copy to the window).
ClipRect drawGlyph(Engine& e, const GlyphFont& font, unsigned char c1, unsigned char c2, int x, int y);
// The same with the window's text font.
ClipRect drawTextGlyph(Engine& e, unsigned char c1, unsigned char c2, int x, int y);

// Clears the page: cursor to 0,0, text layer black, coverage zeroed, the
// pending face and writing direction become the active ones. Nothing is
// shown; `textclear` adds the redraw.
void clearPage(Engine& e);
// Clears only the text layer and the coverage map (menus and selections).
void clearTextLayer(Engine& e);

// Shows the window (when it is not drawn): sets windowWanted, recomposes the
// window rectangle widened by two pixels and presents it with the window effect.
void showTextWindow(Engine& e);
// Removes the window when it is drawn and erasing is allowed.
void eraseWindow(Engine& e);

// The window rectangle clipped to the screen, optionally widened right and down.
ClipRect windowRect(const Engine& e, int widen = 0);
// Recomposes `rect` and shows it, at once or with the window effect.
void showArea(Engine& e, const ClipRect& rect, bool windowEffect);

// Composition: the window ground inside `rect` of `target` (colour filter or
// window picture), and the ground plus the text layer.
void paintWindowBackground(Engine& e, Surface& target, const ClipRect& rect);
void composeText(Engine& e, Surface& target, const ClipRect& rect);

}  // namespace vm

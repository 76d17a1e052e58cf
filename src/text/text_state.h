// State of the text subsystem, one member of Engine.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "graphics/surface.h"
#include "platform/common/font.h"
#include "text/page_log.h"
#include "text/system_menu_state.h"
#include "text/text_engine_state.h"
#include "text/text_window.h"
#include "text/wait_state.h"

namespace vm {

struct Engine;

// Scratch picture of the glyph renderer: the character drawn white on black
// at three times its cell size, one byte a pixel (the renderer reads one
// channel only). Grown, never shrunk.
struct GlyphSurface {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    std::vector<uint8_t> cellCoverage;  // the filtered coverage of the last cell
};

// The filtered coverage of characters already drawn in one font, so that a
// page of text rasterizes each character once.
struct GlyphCoverageCache {
    static constexpr size_t kMaxCells = 4096;
    GlyphFont font;
    std::unordered_map<uint16_t, std::vector<uint8_t>> cells;  // c1 << 8 | c2
};

// What the text window needs from the scene (composition, effects, sprites).
// Filled in by the scene at start-up; while null the step does only what
// needs no scene (a plain present of the display surface).
struct TextSceneHooks {
    // Recomposes `rect` of the scene and shows it in the window: at once, or
    // with the window effect (`windoweffect`).
    void (*recomposeAndShow)(Engine&, const ClipRect& rect, bool windowEffect) = nullptr;
    // Shows or hides sprite n and marks its area (window chips).
    void (*setSpriteVisible)(Engine&, int n, bool visible) = nullptr;
    // Stores a text sprite as sprite n: the sprite's surface takes `picture`,
    // its tag becomes "bklg", it is placed at (x, y) with this visibility and
    // its old and new areas are marked as `lsp` does.
    void (*storeTextSprite)(Engine&, int n, Surface& picture, int x, int y, bool visible) = nullptr;
};

// What the window's commands need from the text engine's page log and links.
// Filled in by the text engine; while null the step is skipped.
struct TextEngineHooks {
    void (*endLogPage)(Engine&) = nullptr;   // ends the lookback page
    void (*clearLog)(Engine&) = nullptr;     // empties the whole lookback log
    void (*pageCleared)(Engine&) = nullptr;  // the page was cleared: links go
    // The line-breaking tables: may this double-byte character (c1 << 8 | c2)
    // not end a line / not start one.
    bool (*forbiddenAtLineEnd)(const Engine&, uint16_t ch) = nullptr;
    bool (*forbiddenAtLineStart)(const Engine&, uint16_t ch) = nullptr;
};

struct TextState {
    TextWindow window;
    // The window as the define block left it, for every new game.
    std::optional<TextWindow> gameStart;
    // Coverage of the text layer, one byte per screen pixel, rows top-down
    // (textLayerSurface in GraphicsState holds the colours).
    std::vector<uint8_t> coverage;
    int coverageWidth = 0, coverageHeight = 0;
    GlyphSurface glyph;
    GlyphCoverageCache coverageCache;
    FontCache fonts;
    // The rasterizer's request for the last font used, kept so that the face
    // name is converted once per font rather than once per character.
    GlyphFont lastFont;
    FontSpec lastSpec;
    TextSceneHooks scene;
    TextEngineHooks engine;

    TextEngineState display;  // the text display engine
    WaitState waits;          // clicks, waits, modes, traps, cursors
    PageLog log;              // the pages the lookback reads
    SystemMenuState menu;     // the right-click menu and the system calls
};

}  // namespace vm

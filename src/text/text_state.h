// State of the text subsystem, one member of Engine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "graphics/surface.h"
#include "platform/common/font.h"
#include "text/choice_state.h"
#include "text/page_log.h"
#include "text/system_menu_state.h"
#include "text/text_engine_state.h"
#include "text/text_window.h"
#include "text/wait_handlers.h"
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

    TextEngineState display;  // the text display engine
    WaitState waits;          // clicks, waits, modes, traps, cursors
    // The right-click menu, lookback and saves the waits hand over to.
    std::unique_ptr<WaitHandlers> handlers = std::make_unique<WaitHandlers>();
    PageLog log;              // the pages the lookback reads
    ChoiceState choices;      // buttons, selections, the lookback's looks
    SystemMenuState menu;     // the right-click menu and the system calls
};

}  // namespace vm

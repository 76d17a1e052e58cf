// Off-screen drawing: commands that paint straight into the display surface,
// past the scene model; `draw` shows the result, `blt` draws to the window.
#include <algorithm>
#include <array>

#include "engine.h"
#include "graphics/draw.h"
#include "graphics/image_utils.h"
#include "graphics/scene.h"
#include "graphics/scene_command_tables.h"
#include "graphics/text_window_layer.h"

namespace vm {

namespace {

template <size_t N>
std::array<int, N> readInts(Engine& e) {
    // The N integer expressions are separated by commas; the first has none before it.
    std::array<int, N> values{};
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) e.reader.expectComma();
        values[i] = e.reader.intExpr();
    }
    return values;
}

void fillDisplay(Engine& e, uint32_t rgb) {
    const ClipRect whole = wholeScreen(e);
    e.gfx.displaySurface.fill(0, 0, whole.right + 1, whole.bottom + 1, rgb);
}

void cmd_drawclear(Engine& e) { fillDisplay(e, 0); }

void cmd_drawfill(Engine& e) {
    const auto [r, g, b] = readInts<3>(e);
    // Each channel keeps only its low byte and is packed as 0xRRGGBB. For example, 300,0,0 gives
    // 300&0xFF=44, that is 0x2C0000.
    fillDisplay(e, uint32_t(r & 0xFF) << 16 | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF));
}

void cmd_drawbg(Engine& e) {
    const ClipRect whole = wholeScreen(e);
    // The background surface is copied over the whole display surface, replacing what was drawn
    // there.
    e.gfx.displaySurface.copyFrom(0, 0, whole.right + 1, whole.bottom + 1, e.gfx.bgSurface, 0, 0);
}

void cmd_drawbg2(Engine& e) {
    const auto [x, y, xScale, yScale, angle] = readInts<5>(e);
    Surface& bg = e.gfx.bgSurface;
    // Drawn as one opaque cell whatever the background's own settings.
    const TransMode mode = bg.mode;
    // The background's settings are saved here and put back after the draw, so later composes see
    // them unchanged.
    const int alpha = bg.alpha, cells = bg.cellCount, cell = bg.cell;
    bg.mode = TransMode::copy;
    bg.alpha = 255;
    bg.cellCount = 1;
    bg.cell = 0;
    drawScaledRotated(bg, e.gfx.displaySurface, x, y, xScale, yScale, angle);
    bg.mode = mode;
    bg.alpha = alpha;
    bg.cellCount = cells;
    bg.cell = cell;
}

// drawsp's first five arguments: the sprite with its cell and alpha set (kept).
Surface& prepareSpriteDraw(Engine& e, int n, int cell, int alpha) {
    Surface& s = spriteAt(e, n).surface;
    // The cell and alpha stay set on the sprite after drawsp; drawsp2 and drawsp3 put back only
    // the alpha.
    s.cell = std::clamp(cell, 0, s.cellCount);
    s.alpha = std::clamp(alpha, 0, 255);
    return s;
}

void cmd_drawsp(Engine& e) {
    const auto [n, cell, alpha, x, y] = readInts<5>(e);
    Surface& s = prepareSpriteDraw(e, n, cell, alpha);
    drawSurface(s, e.gfx.displaySurface, nullptr, x, y, screenSize(e));
}

void cmd_drawsp2(Engine& e) {
    const auto [n, cell, alpha, x, y, xScale, yScale, angle] = readInts<8>(e);
    Surface& s = spriteAt(e, n).surface;
    // The alpha is saved before prepareSpriteDraw changes it and restored after the draw; the cell
    // stays changed.
    const int saved = s.alpha;
    prepareSpriteDraw(e, n, cell, alpha);
    drawScaledRotated(s, e.gfx.displaySurface, x, y, xScale, yScale, angle);
    s.alpha = saved;
}

void cmd_drawsp3(Engine& e) {
    const auto [n, cell, alpha, x, y, p, q, r, t] = readInts<9>(e);
    Surface& s = spriteAt(e, n).surface;
    const int saved = s.alpha;
    prepareSpriteDraw(e, n, cell, alpha);
    drawAffine(s, e.gfx.displaySurface, x, y, p, q, r, t);
    s.alpha = saved;
}

void cmd_drawtext(Engine& e) {
    // The text window is composed onto the display only while it is visible.
    if (textWindowVisible(e)) composeTextWindow(e, e.gfx.displaySurface, wholeScreen(e));
}

// The whole display surface goes to the window at once, which is how off-screen drawing becomes
// visible.
void cmd_draw(Engine& e) { e.frame.showFrom(e.gfx.displaySurface, wholeScreen(e)); }

void cmd_blt(Engine& e) {
    const auto [dx, dy, dw, dh, sx, sy] = readInts<6>(e);
    // Without the two optional arguments the source size equals the destination size, so the copy
    // is not stretched.
    int sw = dw, sh = dh;
    if (e.reader.commaFollows()) {
        e.reader.expectComma();
        sw = e.reader.intExpr();
        e.reader.expectComma();
        sh = e.reader.intExpr();
    }
    const Surface& picture = e.gfx.buttonPicture;
    // When there is no button picture, the command has nothing to draw from and does nothing.
    if (!picture.hasPicture()) return;
    stretchNearest(picture, {sx, sy, sw, sh}, e.frame.picture(), {dx, dy, dw, dh});
    // Only the left and top of the shown area are clamped to 0; the right and bottom follow from
    // dx+dw-1 and dy+dh-1.
    e.frame.show({std::max(dx, 0), std::max(dy, 0), dx + dw - 1, dy + dh - 1});
}

void copyWindowToDisplay(Engine& e) {
    const ClipRect whole = wholeScreen(e);
    // The window picture comes back into the display surface, so later draw commands start from
    // what is on screen.
    e.gfx.displaySurface.copyFrom(0, 0, whole.right + 1, whole.bottom + 1, e.frame.picture(), 0, 0);
}

void cmd_ofscpy(Engine& e) { copyWindowToDisplay(e); }

void cmd_bgcpy(Engine& e) {
    copyWindowToDisplay(e);
    const ClipRect whole = wholeScreen(e);
    Surface& bg = e.gfx.bgSurface;
    // The background is rebuilt at screen size from the copied display, and the "*bgcpy" tag
    // records that it came from the screen.
    bg.createBlank(whole.right + 1, whole.bottom + 1);
    bg.copyFrom(0, 0, whole.right + 1, whole.bottom + 1, e.gfx.displaySurface, 0, 0);
    e.scene.bgTag = "*bgcpy";
}

const CommandSpec kCommands[] = {
    {"drawclear", cmd_drawclear}, {"drawfill", cmd_drawfill}, {"drawbg", cmd_drawbg}, {"drawbg2", cmd_drawbg2},
    {"drawsp", cmd_drawsp},       {"drawsp2", cmd_drawsp2},   {"drawsp3", cmd_drawsp3}, {"drawtext", cmd_drawtext},
    {"draw", cmd_draw},           {"blt", cmd_blt},           {"ofscpy", cmd_ofscpy},   {"ofscopy", cmd_ofscpy},
    {"bgcpy", cmd_bgcpy},         {"bgcopy", cmd_bgcpy},
};

}  // namespace

std::span<const CommandSpec> sceneDrawCommands() { return kCommands; }

}  // namespace vm

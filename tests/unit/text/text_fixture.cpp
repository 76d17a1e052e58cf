/*
 * Sets up an engine for glyph tests and reads its display surface and coverage buffer back as
 * plain values.
 */
#include "text_fixture.h"

#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "interp/main_loop.h"
#include "platform/common/sjis.h"

namespace vm::test {

// run is declared before e, so it is built first and e can bind to the engine it owns; the screen
// surfaces are created before the scene and window use them.
TextFixture::TextFixture(const std::string& utf8Script, const std::string& gameDir)
    : run(makeEngine(utf8Script, gameDir)), e(*run.engine) {
    createScreenSurfaces(e);
    initScene(e);
    resetWindow(e);
}

uint32_t TextFixture::display(int x, int y) const {
    const uint8_t* p = e.gfx.displaySurface.image.row(y) + 3 * x;
    // Surface bytes are B, G, R; they are packed into 0xRRGGBB.
    return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
}

uint8_t TextFixture::coverage(int x, int y) const {
    // Row-major with coverageWidth bytes per row, with no bounds check.
    return e.text.coverage[static_cast<size_t>(y) * e.text.coverageWidth + x];
}

void TextFixture::fillDisplay(uint32_t rgb) {
    e.gfx.displaySurface.fill(0, 0, e.gfx.displaySurface.image.width, e.gfx.displaySurface.image.height, rgb);
}

std::string TextFixture::command(const std::string& utf8Line) {
    // Replaces the whole script with the one line and rewinds the reader, so the identifier read
    // next is the command name.
    setScriptText(e.script, utf8ToSjis(utf8Line) + "\n");
    e.reader.pos = 0;
    try {
        const std::string name = e.reader.identifier();
        dispatchCommand(e, name, true);
    } catch (const ProgramExit&) {
        return sjisToUtf8(e.interp.lastErrorCaption) + ": " + sjisToUtf8(e.interp.lastErrorMessage);
    }
    return "";
}

long coverageSum(const Engine& e, int x0, int y0, int x1, int y1) {
    long sum = 0;
    // Both ends are clamped to the coverage buffer and included, so an out-of-range rectangle sums
    // only its visible part.
    for (int y = std::max(0, y0); y <= std::min(y1, e.text.coverageHeight - 1); ++y)
        for (int x = std::max(0, x0); x <= std::min(x1, e.text.coverageWidth - 1); ++x)
            sum += e.text.coverage[static_cast<size_t>(y) * e.text.coverageWidth + x];
    return sum;
}

}  // namespace vm::test

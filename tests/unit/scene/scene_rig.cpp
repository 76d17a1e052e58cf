/*
 * Implements the test platform, which keeps a copy of the window and a virtual clock, and the
 * helpers that build engines, run scripted games in-process, and make and read fixture pictures.
 * present copies each presented area into window and logs it with the clock time. sleep only
 * advances that clock and calls onClock, so a test can sample the window at chosen times without
 * waiting. Pixels are stored as three bytes, blue first, and setPixel, pixel and windowPixel
 * convert them to and from 0xRRGGBB.
 */
#include "scene_rig.h"

#include <cstring>

#include <gtest/gtest.h>

#include "graphics/bmp_file.h"
#include "graphics/scene.h"
#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "test_support.h"

namespace vm::test {

void WindowPlatform::openWindow(int w, int h, const std::string& t) {
    FakePlatform::openWindow(w, h, t);
    // The buffer starts zero-filled, so windowPixel reads 0 until something is presented.
    window.assign(static_cast<size_t>(w) * h * 3, 0);
}

void WindowPlatform::present(const PixelView& frame, const Rect& area) {
    ++presents;
    presentLog.push_back({clock, area});
    // Rows and columns are clipped to the area, the window and the frame, so a negative or
    // oversized area copies only the overlap.
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, std::min(height, frame.height)); ++y)
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, std::min(width, frame.width)); ++x)
            std::memcpy(&window[(static_cast<size_t>(y) * width + x) * 3], frame.row(y) + 3 * x, 3);
}

void WindowPlatform::sleep(uint32_t ms) {
    // No real wait happens: the clock is the sum of all sleeps.
    clock += ms;
    if (onClock) onClock(clock);
}

uint32_t WindowPlatform::windowPixel(int x, int y) const {
    // x and y must lie inside the opened window.
    const uint8_t* p = &window[(static_cast<size_t>(y) * width + x) * 3];
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

SceneRig::SceneRig(int width, int height) {
    platform = std::make_unique<WindowPlatform>();
    engine = std::make_unique<Engine>(*platform, freshDir("rig"));
    // The screen size is set before the surfaces and the scene are created, and the window opens
    // at the same size.
    engine->script.screenWidth = width;
    engine->script.screenHeight = height;
    createScreenSurfaces(*engine);
    initScene(*engine);
    platform->openWindow(width, height, "");
    resetScene(*engine);
}

GameRun runGameBody(const std::string& dir, const std::string& utf8Body, const std::string& defines,
                    const std::string& header,
                    const std::function<void(WindowPlatform&)>& prepare) {
    // The script is written to 0.txt in Shift-JIS: header, *define, defines, game, *start, the
    // body and a final end.
    writeFile(dir + "/0.txt", utf8ToSjis(header + "\n*define\n" + defines + "\ngame\n*start\n" + utf8Body + "\nend\n"));
    GameRun run;
    run.platform = std::make_unique<WindowPlatform>();
    // prepare sees the platform before the engine exists, for example to hold keys or set onClock.
    if (prepare) prepare(*run.platform);
    run.engine = std::make_unique<Engine>(*run.platform, dir);
    run.exitCode = runGame(*run.engine);
    // The error texts are converted to UTF-8 so that callers can compare them with ordinary string
    // literals.
    run.errorCaption = sjisToUtf8(run.engine->interp.lastErrorCaption);
    run.errorMessage = sjisToUtf8(run.engine->interp.lastErrorMessage);
    return run;
}

void expectScriptErrors(const std::string& dir, const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        GameRun r = runGameBody(dir, c.body, c.defines);
        EXPECT_EQ(r.exitCode, 1) << c.defines << c.body;
        EXPECT_EQ(r.errorCaption, c.caption) << c.defines << c.body;
        EXPECT_EQ(r.errorMessage, c.message) << c.defines << c.body;
    }
}

Surface solid(int width, int height, uint32_t rgb) {
    Surface s;
    s.createBlank(width, height);
    s.fill(0, 0, width, height, rgb);
    return s;
}

Surface stripes(int width, int height, const std::vector<uint32_t>& colours) {
    Surface s;
    s.createBlank(width, height);
    // Column x is filled as a 1-wide strip, and colours must not be empty.
    for (int x = 0; x < width; ++x) s.fill(x, 0, x + 1, height, colours[static_cast<size_t>(x) % colours.size()]);
    return s;
}

void setPixel(Surface& s, int x, int y, uint32_t rgb) {
    uint8_t* p = s.image.row(y) + 3 * x;
    p[0] = rgb & 0xFF;
    p[1] = (rgb >> 8) & 0xFF;
    p[2] = (rgb >> 16) & 0xFF;
}

uint32_t pixel(const Surface& s, int x, int y) {
    const uint8_t* p = s.image.row(y) + 3 * x;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

void writeBmp(const std::string& path, const Surface& s) {
    // Only the pixel image is encoded, so other Surface fields such as mode are not written.
    const std::vector<uint8_t> bytes = encodeBmp(s.image);
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace vm::test

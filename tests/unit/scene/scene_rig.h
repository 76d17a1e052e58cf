// An engine at a small screen size on a platform that keeps the window's
// picture and lets a test look at it at chosen virtual times.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine.h"
#include "fake_platform.h"

namespace vm::test {

class WindowPlatform : public FakePlatform {
public:
    void openWindow(int w, int h, const std::string& t) override;
    void present(const PixelView& frame, const Rect& area) override;
    void sleep(uint32_t ms) override;
    bool keyDown(int keyCode) override { return held.count(keyCode) != 0; }

    uint32_t windowPixel(int x, int y) const;  // 0xRRGGBB

    std::set<int> held;
    std::vector<uint8_t> window;  // top-down rows, 3 bytes a pixel
    struct Present {
        uint32_t at;
        Rect area;
    };
    std::vector<Present> presentLog;
    // Called after every sleep with the new clock (the window as it is then).
    std::function<void(uint32_t)> onClock;
};

struct SceneRig {
    // A started engine at that screen size, without a script.
    SceneRig(int width, int height);
    Engine& e() { return *engine; }
    WindowPlatform& p() { return *platform; }

    std::unique_ptr<WindowPlatform> platform;
    std::unique_ptr<Engine> engine;
};

// The outcome of a whole game run in-process.
struct GameRun {
    std::unique_ptr<WindowPlatform> platform;
    std::unique_ptr<Engine> engine;
    int exitCode = -1;
    std::string errorCaption, errorMessage;  // UTF-8
};

// Runs `utf8Body` as the game phase (after the define block `defines`) of a
// game in `dir` (files already written there); `header` is the first line.
GameRun runGameBody(const std::string& dir, const std::string& utf8Body, const std::string& defines = "",
                    const std::string& header = ";mode320",
                    const std::function<void(WindowPlatform&)>& prepare = nullptr);

// A script that must end in a script error with that caption and message.
struct ErrorCase {
    const char* defines;
    const char* body;
    const char* caption;
    const char* message;
};
void expectScriptErrors(const std::string& dir, const std::vector<ErrorCase>& cases);

// Pictures for fixtures.
Surface solid(int width, int height, uint32_t rgb);
// Columns of colours: column x of the picture has colours[x % size] (every row).
Surface stripes(int width, int height, const std::vector<uint32_t>& colours);
void setPixel(Surface& s, int x, int y, uint32_t rgb);
uint32_t pixel(const Surface& s, int x, int y);
// Writes the picture as a BMP file.
void writeBmp(const std::string& path, const Surface& s);

}  // namespace vm::test

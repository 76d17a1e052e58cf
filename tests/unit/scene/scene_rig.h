// An engine at a small screen size on the test platform, which keeps the
// window's picture and lets a test look at it at chosen virtual times.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine.h"
#include "script_runner.h"

namespace vm::test {

struct SceneRig {
    // A started engine at that screen size, without a script.
    SceneRig(int width, int height);
    Engine& e() { return *engine; }
    WindowPlatform& p() { return *platform; }

    std::unique_ptr<WindowPlatform> platform;
    std::unique_ptr<Engine> engine;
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

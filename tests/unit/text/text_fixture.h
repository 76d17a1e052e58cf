// An engine with the screen surfaces and a reset text window, for drawing
// glyphs and composing the window without running a script.
#pragma once

#include <cstdint>
#include <string>

#include "engine.h"
#include "script_runner.h"

namespace vm::test {

struct TextFixture {
    ScriptRun run;
    Engine& e;

    explicit TextFixture(const std::string& utf8Script = "", const std::string& gameDir = "/nonexistent");

    // 0xRRGGBB of a display pixel.
    uint32_t display(int x, int y) const;
    uint8_t coverage(int x, int y) const;
    void fillDisplay(uint32_t rgb);
    // Runs one command line of script (UTF-8) through the dispatcher.
    // Returns the error caption and message ("" when it passed).
    std::string command(const std::string& utf8Line);
};

// Sum of the coverage inside [x0, x1] × [y0, y1] (inclusive).
long coverageSum(const Engine& e, int x0, int y0, int x1, int y1);

}  // namespace vm::test

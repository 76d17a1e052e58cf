// Runs a short game in-process on a platform whose input comes at chosen
// virtual times and whose held keys follow the key events, and lets a test
// look at the engine while it runs or afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "fake_platform.h"

namespace vm::test {

class TimedPlatform : public FakePlatform {
public:
    struct Timed {
        uint32_t at;
        Event event;
    };
    std::vector<Timed> input;  // in order of time
    size_t next = 0;
    std::vector<int> held;
    // Called once when the clock first reaches `probeAt`.
    uint32_t probeAt = UINT32_MAX;
    std::function<void()> probe;
    // More of the same, in any order.
    std::vector<std::pair<uint32_t, std::function<void()>>> probes;

    void sleep(uint32_t ms) override;
    bool pollEvent(Event& out) override;
    bool keyDown(int keyCode) override;
    bool waitForInputIdle() override { return next >= input.size(); }
};

struct TextRun {
    std::unique_ptr<TimedPlatform> platform;
    std::unique_ptr<Engine> engine;
    int exitCode = -1;
    std::string error;  // "CAPTION: MESSAGE" in UTF-8, empty when the run did not fail

    int32_t intVar(int n) const { return engine->vars.getInt(n); }
    // Transcript lines that start with "wait:" or "text:".
    std::vector<std::string> lines(const std::string& prefix) const;
};

// Input helpers: a click (press and release) at `at` ms, keys, characters.
void click(TimedPlatform& p, uint32_t at, bool right = false);
void key(TimedPlatform& p, uint32_t at, int code, uint32_t holdMs);
void typeChar(TimedPlatform& p, uint32_t at, int c);

// Runs `body` (UTF-8) after "*define\n<define>game\n*start\n" as a whole game.
// `setup` can queue input and set probes before the run.
using TextSetup = std::function<void(TimedPlatform&, Engine&)>;
TextRun runText(const std::string& body, const std::string& define = "", const TextSetup& setup = nullptr);

// Whether the display surface shows bright (text) pixels inside cell
// (column, line) of the text window.
bool cellHasInk(Engine& e, int column, int line);

// The current page of the lookback log, in UTF-8.
std::string pageText(const TextRun& run, int n = 0);

}  // namespace vm::test

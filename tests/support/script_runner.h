// Runs scripts written in UTF-8 (converted to Shift-JIS) in a fresh engine on
// the test platform, and tells what happened.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "test_platform.h"

namespace vm::test {

// The outcome of a run (or an engine made for one).
struct GameRun {
    std::unique_ptr<TestPlatform> platform;
    std::unique_ptr<Engine> engine;
    int exitCode = -1;
    std::string errorCaption;  // UTF-8; empty when the run did not fail
    std::string errorMessage;  // UTF-8
    std::string error;         // "CAPTION: MESSAGE", empty when the run did not fail

    int32_t intVar(int n) const { return engine->vars.getInt(n); }
    // Transcript lines that start with `prefix` ("wait:", "text:", ...).
    std::vector<std::string> lines(const std::string& prefix) const;
};
using ScriptRun = GameRun;

// Called before the run, with the engine made, to queue input and set hooks.
using RunSetup = std::function<void(TestPlatform&, Engine&)>;

// Writes `utf8Script` as 0.txt into `dir` and runs the whole game (start-up,
// define block, game) to its end on `platform` (a fresh one when null).
GameRun runGameIn(const std::string& dir, const std::string& utf8Script, const RunSetup& setup = nullptr,
                  std::unique_ptr<TestPlatform> platform = nullptr);

// An engine on the test platform whose script is `utf8Script` (as 0.txt).
ScriptRun makeEngine(const std::string& utf8Script, const std::string& gameDir = "/nonexistent");

// Writes the script as 0.txt into `gameDir` (a fresh folder when empty) and
// runs the whole game (start-up, define block, game) to its end.
ScriptRun runScript(const std::string& utf8Script, const std::string& gameDir = "");

// Evaluates `utf8Expr` as the argument of a command: sets the read position
// at it and calls `read`. Fills errorCaption/errorMessage if it fails.
int32_t evalInt(const std::string& utf8Expr, ScriptRun* failure = nullptr);

}  // namespace vm::test

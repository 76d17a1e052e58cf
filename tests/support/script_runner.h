// Runs a script written in UTF-8 (converted to Shift-JIS) in a fresh engine
// on the fake platform, and tells what happened.
#pragma once

#include <memory>
#include <string>

#include "engine.h"
#include "fake_platform.h"

namespace vm::test {

struct ScriptRun {
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<Engine> engine;
    int exitCode = -1;
    std::string errorCaption;  // UTF-8; empty when the run did not fail
    std::string errorMessage;  // UTF-8
};

// An engine on the fake platform whose script is `utf8Script` (as 0.txt).
ScriptRun makeEngine(const std::string& utf8Script, const std::string& gameDir = "/nonexistent");

// Writes the script as 0.txt into `gameDir` (a fresh folder when empty) and
// runs the whole game (start-up, define block, game) to its end.
ScriptRun runScript(const std::string& utf8Script, const std::string& gameDir = "");

// Evaluates `utf8Expr` as the argument of a command: sets the read position
// at it and calls `read`. Fills errorCaption/errorMessage if it fails.
int32_t evalInt(const std::string& utf8Expr, ScriptRun* failure = nullptr);

}  // namespace vm::test

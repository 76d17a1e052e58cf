// Runs a short game in-process on the test platform with input at chosen
// virtual times, and lets a test look at the engine while it runs or
// afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "script_runner.h"

namespace vm::test {

using TextRun = GameRun;

// Input helpers: a click (press and release) at `at` ms, keys, characters.
void click(TimedPlatform& p, uint32_t at, bool right = false);
void key(TimedPlatform& p, uint32_t at, int code, uint32_t holdMs);
void typeChar(TimedPlatform& p, uint32_t at, int c);

// Runs `body` (UTF-8) after "*define\n<define>game\n*start\n" as a whole game.
// `setup` can queue input and set probes before the run.
using TextSetup = RunSetup;
TextRun runText(const std::string& body, const std::string& define = "", const TextSetup& setup = nullptr);

// Whether the display surface shows bright (text) pixels inside cell
// (column, line) of the text window.
bool cellHasInk(Engine& e, int column, int line);

// The current page of the lookback log, in UTF-8.
std::string pageText(const TextRun& run, int n = 0);

}  // namespace vm::test

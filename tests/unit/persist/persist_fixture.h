// Helpers of the persistence tests: a game folder with a tiny picture, whole
// runs of a script in it, and the bytes of the files it leaves.
#pragma once

#include <string>

#include "script_runner.h"

namespace vm::test {

// A fresh game folder holding "red.bmp", a 4 × 4 red picture.
std::string gameWithPicture(const std::string& name);
// Runs "*define\n<define>game\n*start\n<body>" in `dir` as a whole game.
ScriptRun runGameIn(const std::string& dir, const std::string& define, const std::string& body);
// Transcript lines of a run that start with `prefix`.
std::vector<std::string> linesWith(const ScriptRun& run, const std::string& prefix);

}  // namespace vm::test

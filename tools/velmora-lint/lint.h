// velmora-lint: a static checker for a game's scripts. It reads the script
// with the engine's own loader, reader and command table and reports what
// would fail when a player reaches it.
#pragma once

#include <string>
#include <vector>

#include "script/script_store.h"

namespace vm {
struct Engine;
}

namespace vm::lint {

enum class Severity { Warning, Error };

struct Finding {
    ScriptPos pos = 0;  // where in the script image
    Severity severity = Severity::Error;
    std::string message;  // UTF-8
};

// A finding placed in a script file, as the output shows it.
struct PlacedFinding {
    std::string file;
    int line = 1;
    Severity severity = Severity::Error;
    std::string message;
};

// Lints the game whose script the engine has loaded (loadScript); the
// findings come in script order.
std::vector<Finding> lintScript(Engine& e);

// File names and lines of the findings, as the script error box names them
// (a scrambled single file is named by its own name, lines counted from 1).
std::vector<PlacedFinding> placeFindings(const Engine& e, std::vector<Finding> findings);

// "FILE:LINE: error|warning: message", or one JSON object.
std::string formatText(const PlacedFinding& f);
std::string formatJson(const PlacedFinding& f);

}  // namespace vm::lint

// The engine's state into a save snapshot and back.
#pragma once

#include <string>

#include "persist/save_snapshot.h"

namespace vm {

struct Engine;

// How many local variables a save holds: those below the global border, at
// most every variable, whatever the script's header says.
int savedLocalCount(const Engine& e);
// Items 1 to 9 as they stand now (cells and alphas included).
SaveSnapshot captureSnapshot(Engine& e);
// Every field back into the engine, the pictures loaded again by their tags
// (`screenCopy` is the host path of the slot's screenshot for a "*bgcpy"
// background), then the whole screen composed and shown.
void restoreSnapshot(Engine& e, const SaveSnapshot& snap, const std::string& screenCopy);

}  // namespace vm

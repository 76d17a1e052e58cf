// The engine's state into a save snapshot and back.
#pragma once

#include <string>

#include "persist/save_snapshot.h"

namespace vm {

struct Engine;

// Items 1 to 9 as they stand now (cells and alphas included).
SaveSnapshot captureSnapshot(Engine& e);
// Every field back into the engine, the pictures loaded again by their tags
// (`screenCopy` is the host path of the slot's screenshot for a "*bgcpy"
// background), then the whole screen composed and shown.
void restoreSnapshot(Engine& e, const SaveSnapshot& snap, const std::string& screenCopy);

}  // namespace vm

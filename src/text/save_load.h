// Save points, saving and loading: the engine's state into a save file and
// back (the file format is persist/'s).
#pragma once

#include <string>

namespace vm {

struct Engine;

// Takes a save point at the read position: the snapshot of items 1 to 9.
void takeSavePoint(Engine& e);
// Saves the last save point into slot n, with the slot text of `savegame2`
// when `slotText` is given. Sets the result value: 0 saved, 1 failed (the
// previous file of the slot is then left as it was).
bool saveGame(Engine& e, int slot, const std::string* slotText = nullptr);
// Loads slot n; false (nothing changes) when its file does not exist. A
// damaged position is the script error of a broken save.
bool loadGame(Engine& e, int slot);
// The script error's save into slot 999 when `errorsave` is on.
void saveOnScriptError(Engine& e);
}  // namespace vm

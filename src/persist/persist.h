// Entry points of the persistence subsystem that the rest of the engine calls.
#pragma once

#include <string>
#include <string_view>

#include "script/script_store.h"

namespace vm {

struct Engine;

// --- save files -------------------------------------------------------------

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
// "save%d.dat"
std::string saveFileName(int slot);

// The slot text that `savegame2` appended to a save file, or empty.
std::string slotTextOf(std::string_view fileBytes);

// A script position as the save file keeps it, and back: line feeds before
// it, and ':' bytes on its line up to and including it. Back fails (false)
// when the script has fewer lines or that line fewer colons.
struct LinePosition {
    int32_t line = 0, colons = 0;
};
LinePosition linePositionOf(const ScriptStore& s, ScriptPos pos);
bool positionOfLine(const ScriptStore& s, LinePosition where, ScriptPos& pos);

// --- global data, read marks, logs ------------------------------------------

// Start-up, before the define block: gloval.sav into the global variables.
void readGlobals(Engine& e);
// After the define block: the logs that were enabled, and the globals again
// when `savedir` moved the save folder.
void readAfterDefine(Engine& e);
// gloval.sav when global saving is on (also after a second in a wait).
void saveGlobals(Engine& e);
// `kidokuskip`: the stored read marks into the fresh table.
void readReadMarks(Engine& e);
// Exit: read marks, globals and the enabled logs.
void writeGlobalDataAtExit(Engine& e);

}  // namespace vm

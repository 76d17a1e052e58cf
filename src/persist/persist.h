// Entry points of the persistence subsystem that the rest of the engine calls.
#pragma once

#include <string>
#include <string_view>

#include "script/script_store.h"

namespace vm {

struct Engine;

// --- save files -------------------------------------------------------------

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

// Start-up, before the define block: gloval.sav of the save folder known
// then (envdata's) into the global variables.
void readGlobals(Engine& e);
// After the define block: the logs that were enabled; when `savedir` moved
// the save folder, the globals stored there, under those the block assigned.
void readAfterDefine(Engine& e);
// gloval.sav when global saving is on (also after a second in a wait).
void saveGlobals(Engine& e);
// `kidokuskip`: the stored read marks into the fresh table.
void readReadMarks(Engine& e);
// Exit: read marks, globals and the enabled logs.
void writeGlobalDataAtExit(Engine& e);

}  // namespace vm

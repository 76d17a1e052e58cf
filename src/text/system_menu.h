// The right-click action and the system calls: the menu of system
// functions, erasing the window until a click, the save and load slot lists
// with their confirmations, reset and end.
#pragma once

#include <string>

#include "text/system_menu_state.h"

namespace vm {

struct Engine;

// A right click at a wait that ends on a click. `resumeKind` tells how the
// wait starts again when an `rgosub` routine returns (0 '@', 1 '\').
void rightClickAtWait(Engine& e, int resumeKind);
// `systemcall` with its action (or the whole menu for "rmenu").
void systemCall(Engine& e, const std::string& word);

// The text of slot n in the slot lists: the slot word, its number and the
// time of its file ("－－…" when it has none), all full-width.
std::string slotLineText(Engine& e, int slot);


}  // namespace vm

// Menus drawn over the screen in the menu look: the right-click menu, the
// save and load slot lists and the yes/no prompts. The screen is darkened,
// the lines are centred, the line under the mouse is lit; what was under
// the menu comes back when it closes.
#pragma once

#include <string>
#include <vector>

namespace vm {

struct Engine;

struct MenuLine {
    std::string text;  // Shift-JIS
    bool usable = true;  // drawn in the unusable colour and never chosen otherwise
};

// Result of a menu wait that no line ended.
constexpr int kMenuCancelled = -1;  // right click or Escape
constexpr int kMenuAborted = -2;    // a reset, a load or the end came first

// Shows the lines (under the title, when there is one) and waits for a
// choice: the chosen index, or one of the two values above.
int chooseFromMenu(Engine& e, const std::string& title, const std::vector<MenuLine>& lines);

// The yes/no prompt: 1 for "はい", 0 for "いいえ", -1 for a right click or
// Escape (or an abort).
int askYesNo(Engine& e, const std::string& question);

}  // namespace vm

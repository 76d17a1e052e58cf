// The menu bar: the built-in bar, the script-built one, check marks, and
// the commands its items run (also sent by `menu_*` and the environment).
#pragma once

#include <string_view>
#include <vector>

#include "shell/shell_state.h"

namespace vm {

struct Engine;

namespace menu_id {
enum : int {
    End = 40001, Full = 40002, Window = 40003, DefaultFont = 40004, Version = 40005, Skip = 40006,
    ClickPage = 40007, ClickDef = 40008, TextSlow = 40014, TextMiddle = 40015, TextFast = 40016,
    WaveOn = 40017, WaveOff = 40018, Auto = 40019, CdDrive = 40020, CdOn = 40021, CdOff = 40022,
    Volume = 40024, KidokuOn = 40025, KidokuOff = 40026, Reset = 40028, ToggleFull = 40029,
    TextSpeed = 40030, AutoSpeed = 40031,
};
}  // namespace menu_id

constexpr int kMaxFontItems = 180;

// The id of a menu command word ("reset", "full", ...; lower case), or 0.
int menuWordId(std::string_view lowerWord);

// Builds the built-in bar with its font menu from the installed fonts.
void buildResourceMenu(Engine& e);
// The font popup: one item per installed family, then デフォルト.
MenuItem fontPopup(const Engine& e, std::string_view sjisTitle);

// Sets the check of every item with `id` (in every popup).
void setMenuCheck(std::vector<MenuItem>& items, int id, bool checked);
bool menuChecked(const std::vector<MenuItem>& items, int id);

// Hands the bar to the window, shown unless deleted or full screen without
// the pointer at the top.
void publishMenuBar(Engine& e);

// Runs one menu command as the window does when its item is chosen.
void runMenuCommand(Engine& e, int id);
// What a `menu_*` command does: pump, run the command, pump.
void postMenuCommand(Engine& e, int id, bool slowPump = false);

// Full screen or window, as the menu items and Alt+Enter switch them.
void setFullScreen(Engine& e, bool on);

// Pointer moves in full screen show the bar in the top 20 pixels only.
void noteMenuPointer(Engine& e, int y);

}  // namespace vm

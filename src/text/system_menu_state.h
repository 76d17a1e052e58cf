// State of the right-click menu, the system calls and the menu look shared
// by the menu, the slot lists and the yes/no prompts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vm {

// What a menu item does; the numbers are the action codes of `systemcall`.
enum class MenuAction : int {
    Lookback = 0, WindowErase = 1, Load = 2, Save = 3, Reset = 4, Skip = 5,
    SaveDialog = 6, LoadDialog = 7, Lookback2 = 8, ResetDialog = 9, End = 10,
};

struct RightMenuItem {
    std::string text;  // Shift-JIS
    MenuAction action = MenuAction::Lookback;
};

// The look of menu texts (`menusetwindow`, `menuselectcolor`).
struct MenuLook {
    int32_t fontWidth = 18, fontHeight = 18;
    int32_t spacingX = 0, spacingY = 2;
    int32_t bold = 1, shadow = 1;
    uint32_t darken = 0x808080;  // multiplies the screen under the menu
    uint32_t onColour = 0xFFFFFF, offColour = 0xA0A0A0, unusableColour = 0x505050;

    int pitchX() const { return fontWidth + spacingX; }
    int pitchY() const { return fontHeight + spacingY; }
};

// `menuselectvoice`: the sounds of the menus, by their place in the command.
enum class MenuSound : int { Open = 0, Cancel, Hover, Click, EmptyLookback, Yes, No };

struct SystemMenuState {
    static constexpr size_t kMaxItems = 50;

    std::vector<RightMenuItem> items;
    bool rightClickEnabled = true;  // `rmode`
    bool busy = false;              // an action runs: a right click inside it starts none
    MenuLook look;
    std::array<std::string, 7> sounds;
};

}  // namespace vm

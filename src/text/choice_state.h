// State of buttons, selections and the lookback display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace vm {

enum class ButtonKind { Picture, Sprite, Extended, CselText };

struct Button {
    int number = 0;
    int left = 0, top = 0, width = 0, height = 0;
    ButtonKind kind = ButtonKind::Picture;
    int sourceX = 0, sourceY = 0;  // Picture: the active look inside the button picture
    int sprite = -1;               // Sprite, Extended
    std::string control;           // Extended: carried out when the mouse comes over it
    int cselItem = -1;             // CselText: the item of the last `csel`

    int right() const { return left + width - 1; }
    int bottom() const { return top + height - 1; }
    bool contains(int x, int y) const { return x >= left && x <= right() && y >= top && y <= bottom(); }
};

// The key switches of the button wait.
struct ButtonKeys {
    bool cursor = false, enter = false, tab = false, function = false, page = false, pageUp = false;
    bool insert = false, zxc = false, skipOff = false, spaceClick = false;
};

// What `btndef` resets.
struct ButtonSettings {
    int mouseOverLow = -1, mouseOverHigh = -1;
    bool onPress = false;
    ButtonKeys keys;
    bool escMoveCursor = false;
    int escX = 0, escY = 0;
    bool transparentHit = false;
    int timeLimit = -1;
    bool waitVoice = false;
    int area = 0;
    int maskValue = -1;
    std::string defaultString;
};

struct SelectionItem {
    std::string text;   // Shift-JIS, variables expanded
    std::string label;  // empty for `selnum`
};

struct LookbackLook {
    uint32_t colour = 0xFFFF40;
    Surface upOn, upOff, downOn, downOff;
    int upSprite = -1, downSprite = -1;  // `lookbacksp`
    std::string pageVoice;
};

struct ChoiceState {
    static constexpr int kTableSlots = 512;
    static constexpr int kMaxSelectionItems = 50;
    static constexpr int kMaxCselItems = 20;

    std::vector<Button> buttons;
    ButtonSettings settings;
    bool keepWindow = false;  // `btnnowindowerase`
    Surface buttonPicture;
    uint32_t lastWaitTime = 0;
    int lastLinkIndex = -1;
    std::vector<std::string> linkControls;  // `textexbtn`, by link index of the page

    uint32_t selectOnColor = 0xFFFFFF, selectOffColor = 0x888888;
    std::string selectEnterVoice, selectHoverVoice, selectClickVoice;
    std::vector<SelectionItem> cselItems;

    LookbackLook lookback;
    bool lookbackActive = false;
};

}  // namespace vm

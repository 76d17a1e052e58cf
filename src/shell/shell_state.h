// State of the application shell: the window, input flags written by the
// event handler, and the run's exit flag.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vm {

struct InputFlags {
    bool leftClick = false;
    bool rightClick = false;
    bool leftHeld = false;  // the left button is down now
    bool skipToChoice = false;  // skip mode
    bool autoMode = false;
    int lastChar = 0;
    int wheelDelta = 0;
    int mouseX = 0, mouseY = 0;
    int clickX = -1, clickY = -1;                    // where the last left or right press was
    Event::Type lastEvent = Event::Type::MouseMove;  // kind of the last handled event
};

// One item of the menu bar: Shift-JIS text, command id (0 for a popup) and
// check mark. Popups hold their items in `children`.
struct MenuItem {
    std::string text;
    int id = 0;
    bool checked = false;
    std::vector<MenuItem> children;
    bool popup = false;  // a popup, even while it has no items yet
};

// The player's settings of the menu bar and the dialogs (the "envdata"
// fields that no other subsystem keeps: volumes and the sound switch live in
// the sound subsystem, page mode in the text waits).
struct PlayerSettings {
    bool cdOn = true;
    std::string cdDrive;    // Shift-JIS, "" = default
    bool musicSliderOff = false;  // `delbgmvol`: the volume dialog leaves the music alone
    bool cdFadeOff = false;  // "config.txt"
};

struct ShellState {
    InputFlags input;
    std::string title;          // Shift-JIS window title
    bool windowOpen = false;
    bool exitFlag = false;      // set on a confirmed close: fades and waits return at once
    uint32_t lastTick = 0;      // clock of the last 30 ms tick
    bool textSpeedMenuItem = false;  // the menu bar carries the text-speed dialog
    bool fullScreen = false;
    bool menuDeleted = false;   // `deletemenu`: no bar, not even in full screen
    bool menuCustomised = false;  // `resetmenu` ran
    bool menuShownInFullScreen = false;
    std::vector<MenuItem> menuBar;
    std::vector<std::string> fontFaces;  // font menu: Shift-JIS face names by item id
    PlayerSettings settings;
    std::deque<Event> pending;  // taken from the platform early, to look for or drop some kinds
};

}  // namespace vm

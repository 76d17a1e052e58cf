// State of the application shell: the window, input flags written by the
// event handler, and the run's exit flag.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/platform.h"

namespace vm {

struct InputFlags {
    bool leftClick = false;
    bool rightClick = false;
    bool skipToChoice = false;  // skip mode
    bool autoMode = false;
    int lastChar = 0;
    int wheelDelta = 0;
    int chosenItem = 0;  // headless "choose N": item N (from 1) of the menu on screen
    int mouseX = 0, mouseY = 0;
    int clickX = -1, clickY = -1;                    // where the last left or right press was
    Event::Type lastEvent = Event::Type::MouseMove;  // kind of the last handled event
};

struct ShellState {
    InputFlags input;
    std::string title;          // Shift-JIS window title
    bool windowOpen = false;
    bool exitFlag = false;      // set on a confirmed close: fades and waits return at once
    bool textSpeedMenuItem = false;  // the menu bar carries the text-speed dialog
    std::deque<Event> pending;  // taken from the platform early, to look for or drop some kinds
};

}  // namespace vm

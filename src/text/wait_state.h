// State of clicks, waits, skip and auto modes, traps and the click cursors.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/surface.h"
#include "text/read_marks.h"

namespace vm {

struct Engine;

// What a right click does at a click wait.
enum class RightClickMode : int { Lookback = -1, Nothing = -2, EraseWindow = 0, Menu = 1, Subroutine = 2 };

struct ClickCursor {
    Surface image;
    int offsetX = 0, offsetY = 0;
    bool relative = true;  // offsets are added to the text position at the wait
    uint32_t lastStep = 0;  // clock of the last animation step
};

struct TrapState {
    std::string label;  // empty: no click trap
    bool onRight = false;
    bool onSkip = false;
    int state = 0;  // 0 armed, 1 stopped, 2 fired while stopped
    std::string timerLabel;
    bool timerOn = false;
    uint32_t timerDeadline = 0;
    int clickValueVar = 0;
    bool clickValueArmed = false;
};

struct WaitState {
    int32_t autoWait = 1000;  // >= 0: ms after the wait began; < 0: -ms per character of the line
    int32_t autoWaitMin = 0, autoWaitMax = 0;  // offered by the auto-speed dialog
    bool autoclickOn = false;
    int32_t autoclickTime = 0;
    bool noClickWait = false;
    bool readSkipOn = false;
    RightClickMode rightClickMode = RightClickMode::EraseWindow;
    uint32_t timerBase = 0;
    std::string clickVoiceFile, pageVoiceFile;
    ClickCursor cursors[2];  // 0 for "@", 1 for "\"
    bool mouseCursorSet = false;
    TrapState trap;
    ReadMarks readMarks;
    int lineChars = 0;  // double-byte characters of the text line shown last (auto mode)
};

}  // namespace vm

// State of the debug subsystem, one member of Engine.
#pragma once

#include <string>

namespace vm {

struct DebugState {
    bool debugMode = false;   // the marker file "xhzde.082" was there at start-up
    bool windowOpen = false;  // the debug window traces commands and variables
    bool step = false;        // its step check box: pause after each command
    bool logOn = false;       // `debuglog`: lines also go to "debuglog.txt"
    std::string text;         // what the window shows (Shift-JIS)
};

}  // namespace vm

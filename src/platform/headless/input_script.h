// The scripted input of a headless run (`--input FILE`).
//
// One entry a line: `WHEN EVENT [ARGS]`. `#` at the start of a line or after
// a blank starts a comment (except inside the text of `type`); blank lines
// are ignored. WHEN is a virtual time in ms since start, or `next`.
//
//   click X Y      left down, then left up (two events)
//   rclick X Y     right down, then right up
//   move X Y | ldown X Y | lup X Y
//   wheel N        one event of N*120, positive = away from the user
//   key NAME       key down, then key up (no character: use `char`)
//   keydown NAME | keyup NAME
//   char C         one byte; `Return`, `Space` and `Escape` name 13, 32, 27
//   menu ID | close | debugclose (closes the debug window)
//   answer yes|no|ok|cancel   answers a message box
//   type TEXT      answers a text-input dialog with the rest of the line
//   choose N       clicks the centre of item N (1-based, shown items only)
//                  of the selection or menu on screen
//   button N       clicks the centre of the entry numbered N of the button wait
//   (both wait until such a thing is on screen)
//   slider ID VALUE  moves a trackbar of the open slider dialog (then
//                  `answer ok|cancel` closes it)
//
// Key names: Return Escape Space Tab Up Down Left Right PageUp PageDown
// Insert Ctrl Alt Shift F1..F12 a..z 0..9 (any case).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vm {

struct InputEntry {
    enum class Kind { Events, Answer, Type, Pick, Slider };
    Kind kind = Kind::Events;
    bool whenNext = false;  // `next` instead of a time
    uint32_t atMs = 0;
    std::vector<Event> events;  // Events: delivered one per poll, in order
    MsgAnswer answer = MsgAnswer::Ok;
    std::string text;  // Type: UTF-8
    bool pickButton = false;  // Pick: a button number rather than an item
    int pick = 0;             // Pick: item (1-based) or button number
    int sliderId = 0, sliderValue = 0;
    int line = 0;
};

// Parses one line. True with `entry` filled, or true with `isEntry` false for
// a blank or comment line; false with `error` (without file and line).
bool parseInputLine(std::string_view line, InputEntry& entry, bool& isEntry, std::string& error);

// Parses a whole input file. On failure `error` reads "FILE:LINE: what".
bool parseInputScript(std::string_view text, const std::string& fileName, std::vector<InputEntry>& entries,
                      std::string& error);

// Key code (platform.h) of a key name, or key::None.
int keyCodeFromName(std::string_view name);

}  // namespace vm

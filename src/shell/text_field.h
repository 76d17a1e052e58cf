// The script's edit field on the main window (`textfield`): drawn by the
// engine as a frame overlay at the script's rectangle in "ＭＳ ゴシック",
// typed into with the keyboard (an input method's text included), and ended
// by Enter, Tab, Escape on an empty field or a click.
#pragma once

#include <string>

#include "platform/platform.h"

namespace vm {

struct Engine;

struct TextFieldRequest {
    Rect area;                 // game pixels
    int fontHeight = 0, fontWidth = 0;  // the font's height and half-width advance (0: from the height)
    bool fullWidthOnly = false;
    std::string text;          // Shift-JIS, shown at the start
};

// Runs the field until it is ended with a text that passes the full-width
// rule; the text (Shift-JIS). A reset, a load or the end of the run also
// ends it, with the text as typed so far.
std::string runTextField(Engine& e, const TextFieldRequest& request);

// The text after one typed byte: printable bytes are appended (a Shift-JIS
// pair once both bytes are there, up to 255 bytes), Backspace takes the last
// character away, Escape empties the field.
void editFieldText(std::string& text, std::string& pendingLead, unsigned char byte);

}  // namespace vm

// State of the text display engine kept between text lines.
#pragma once

#include <string>
#include <vector>

#include "platform/common/sjis_literal.h"
#include "script/script_store.h"

namespace vm {

struct Engine;

struct TextLink {
    int id = 0;
    int left = 0, top = 0;  // pixel position of its first cell
    int right = 0;          // pixel x of its last column
    std::string text;       // up to 255 bytes
};

struct TextEngineState {
    static constexpr int kMaxLinks = 100;
    static constexpr int kUnsetLinkId = -2000;

    std::string clickChars;  // double-byte characters that insert a wait after them
    int clickLines = 0;
    std::string lineStartForbidden = defaultLineStartForbidden();
    std::string lineEndForbidden = defaultLineEndForbidden();
    int gatheredExtra = 0;  // bytes the main loop appended to the last text segment
    bool skipToPageEnd = false;
    bool clickSkipsPage = false;
    bool lineEndsAtNewline = false;
    bool savePointPending = false;
    // A right-click routine was entered or a game loaded during a wait: the
    // text line and every wait around it end; the main loop clears it.
    bool waitInterrupted = false;
    // Where a routine entered from the current wait returns to: just after
    // the wait's '@' or '\' (-1: the read position).
    ScriptPos resumePos = -1;

    std::vector<TextLink> links;
    int nextLinkId = kUnsetLinkId;
    int linkBase = 1;

    static std::string defaultLineStartForbidden() {
        return sj("、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』");
    }
    static std::string defaultLineEndForbidden() { return sj("（［｛「『"); }
};

}  // namespace vm

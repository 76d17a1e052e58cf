// `gettag`: the name tag at the start of a text line, as "[Ken/3]Hello",
// read by the pre-text hook's routine from the line's start on the stack.
#include <string>

#include "engine.h"
#include "interp/read_at.h"
#include "interp/script_commands.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

void skipBlanksAt(const ScriptStore& s, ScriptPos& p) {
    while (s.at(p) == ' ' || s.at(p) == '\t') ++p;
}

// The text of one part of the tag, up to '/', ']' or the end of the image.
std::string tagText(const ScriptStore& s, ScriptPos& p) {
    skipBlanksAt(s, p);
    std::string text;
    while (true) {
        unsigned char c = s.at(p);
        if (c == '/' || c == ']' || c == '\0') break;
        int width = isSjisLead(c) && s.at(p + 1) != '\0' ? 2 : 1;
        text.append(s.data() + p, static_cast<size_t>(width));
        p += width;
    }
    return text;
}

// Steps over the separator after a part; false when it closed the tag.
bool stepToNextPart(const ScriptStore& s, ScriptPos& p) {
    skipBlanksAt(s, p);
    unsigned char separator = s.at(p);
    if (separator == '\0') return false;
    ++p;
    skipBlanksAt(s, p);
    return separator != ']';
}

}  // namespace

void cmd_gettag(Engine& e) {
    Reader& r = e.reader;
    const ScriptStore& s = e.script;
    GosubStack& stack = e.gosub;
    bool called = stack.depth > 0 && stack.top() >= 0;
    ScriptPos p = called ? stack.top() : 0;
    bool inTag = called && s.at(p) == '[';
    if (inTag) ++p;
    while (true) {
        unsigned char kind = r.skipBlanks();
        if (kind != '$' && kind != '%') e.scriptError(sj("エラー"), sj("gettag指定が間違っています。"));
        r.advance();
        int n = r.checkedVarNumber(r.intTerm());
        if (kind == '$') {
            e.vars.setStr(n, inTag ? tagText(s, p) : std::string());
        } else {
            e.vars.setInt(n, inTag ? readAt(r, p, [&] { return r.intTerm(); }) : 0);
        }
        if (!r.commaFollows()) break;
        r.expectComma();
        if (inTag) inTag = stepToNextPart(s, p);
    }
    if (!called) return;
    while (s.at(p) == ']') ++p;
    stack.top() = p;
}

}  // namespace vm

/*
 * Runs byte-level checks on the script and reports them through Linter::error. checkEncoding scans
 * the whole image, stepping over valid two-byte Shift-JIS pairs, and reports at most one bad
 * sequence per line. checkTextLine walks one text statement to the end of its line, tracking an
 * open '{' and an open ruby '(', and returns the end position so the caller can continue from
 * there.
 */
#include "text_checks.h"

#include <cstdio>
#include <string>

#include "linter.h"
#include "platform/common/sjis.h"

namespace vm::lint {

namespace {

// A second byte from 0x40 to 0xFC, except 0x7F, completes a pair.
bool isSjisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Single bytes that begin no character: 0x80, 0xA0 and 0xFD to 0xFF.
bool isStrayByte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

std::string hexBytes(unsigned char a, int b) {
    char text[16];
    if (b < 0)
        std::snprintf(text, sizeof text, "0x%02X", a);
    else
        std::snprintf(text, sizeof text, "0x%02X 0x%02X", a, b);
    return text;
}

}  // namespace

void checkEncoding(Linter& l, const ScriptStore& s) {
    const ScriptPos end = s.length();
    for (ScriptPos p = 0; p < end; ++p) {
        unsigned char c = s.at(p);
        if (c < 0x80) continue;
        std::string bad;
        if (isSjisLead(c)) {
            if (isSjisTrail(s.at(p + 1))) {
                // The trail byte is consumed with its lead, so a trail byte of 0x80 or above is
                // never judged as a lead byte.
                ++p;
                continue;
            }
            // Both bytes are shown. A lead byte at the very end shows whatever s.at gives for the
            // next position as its second byte.
            bad = hexBytes(c, s.at(p + 1));
        } else if (isStrayByte(c)) {
            bad = hexBytes(c, -1);
        } else {
            continue;  // half-width katakana
        }
        l.error(p, "bytes " + bad + " are not Shift-JIS");
        while (s.at(p) != '\n' && s.at(p) != '\0') ++p;  // one finding per line
    }
}

ScriptPos checkTextLine(Linter& l, const ScriptStore& s, ScriptPos p) {
    // -1 means no '{' is open. Only the latest '{' is kept, so "{a{b}" is closed by its single
    // '}'.
    ScriptPos braceOpen = -1;
    bool ruby = false;
    for (;; ++p) {
        unsigned char c = s.at(p);
        if (c == '\0' || c == '\n') break;
        // A lead byte directly before the line end is judged alone rather than skipped with the
        // line feed.
        if (isSjisLead(c) && s.at(p + 1) != '\0' && s.at(p + 1) != '\n') {
            ++p;
            continue;
        }
        if (c == '{') {
            braceOpen = p;
        } else if (c == '}') {
            if (braceOpen < 0) l.error(p, "'}' in text without its '{'");
            braceOpen = -1;
        } else if (braceOpen >= 0) {
            continue;  // inline assignments: none of the text rules apply
        } else if (c == '(') {
            ruby = true;
        } else if (c == ')') {
            ruby = false;
        } else if (c == '/' && !ruby && s.at(p + 1) != '\n' && s.at(p + 1) != '\0') {
            l.error(p, "'/' in text must end the line");
        }
    }
    if (braceOpen >= 0) l.error(braceOpen, "'{' in text without its '}'");
    // p rests on the line feed or NUL, not past it.
    return p;
}

}  // namespace vm::lint

/*
 * Tests Shift-JIS double-byte characters against line-breaking tables and decides how many
 * following characters must stay on the current line. lookAhead collects the next characters, and
 * boundChain tests them pair by pair against the tables of characters that may not end or start a
 * line.
 */
#include "text/kinsoku.h"

#include <algorithm>

#include "platform/common/sjis.h"

namespace vm {

namespace {
constexpr size_t kLookAheadBytes = 128;

bool tableHas(std::string_view table, uint16_t ch) { return tableHasChar(table, ch >> 8, ch & 0xFF); }
}  // namespace

bool tableHasChar(std::string_view table, unsigned char c1, unsigned char c2) {
    // The table is read in byte pairs, and an odd last byte is ignored.
    for (size_t i = 0; i + 1 < table.size(); i += 2)
        if (static_cast<unsigned char>(table[i]) == c1 && static_cast<unsigned char>(table[i + 1]) == c2) return true;
    return false;
}

LookAhead lookAhead(std::string_view text, size_t from) {
    LookAhead a;
    size_t end = std::min(text.size(), from + kLookAheadBytes);
    for (size_t i = from; i < end && text[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte in the last position of the text has no trail byte and is not collected.
        if (isSjisLead(c) && i + 1 < text.size()) {
            a.chars.push_back(static_cast<uint16_t>(c << 8 | static_cast<unsigned char>(text[i + 1])));
            ++i;
        } else if ((c == '@' || c == '\\') && a.chars.empty()) {
            a.waitFollows = true;
        }
    }
    return a;
}

int boundChain(const LookAhead& ahead, std::string_view lineStartForbidden, std::string_view lineEndForbidden) {
    size_t k = 0;
    // The chain grows while character k cannot end a line or character k + 1 cannot start one. For
    // [A, B, C] where B and C may not start a line, this returns 2.
    while (k + 1 < ahead.chars.size() &&
           (tableHas(lineEndForbidden, ahead.chars[k]) || tableHas(lineStartForbidden, ahead.chars[k + 1])))
        ++k;
    return static_cast<int>(k);
}

}  // namespace vm

// Line-breaking rules: characters that may not start or end a line, and the
// look-ahead that keeps them with their neighbours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Whether the double-byte character (c1, c2) is one of the characters of
// `table` (a string of double-byte characters).
bool tableHasChar(std::string_view table, unsigned char c1, unsigned char c2);

// What follows a character: the double-byte characters of the next 128 bytes
// (up to the end of the text) and whether a wait comes before any of them.
struct LookAhead {
    std::vector<uint16_t> chars;  // lead byte << 8 | trail byte
    bool waitFollows = false;
};
LookAhead lookAhead(std::string_view text, size_t from);

// How many of the following characters must stay on this line with the one
// just drawn: 0 normally, more for a chain bound by the two tables.
int boundChain(const LookAhead& ahead, std::string_view lineStartForbidden, std::string_view lineEndForbidden);

}  // namespace vm

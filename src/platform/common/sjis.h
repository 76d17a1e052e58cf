// Shift-JIS (code page 932) <-> UTF-8. Script bytes stay Shift-JIS inside the
// engine; these run only at the platform edge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vm {

// Invalid bytes become U+FFFD; never fails.
std::string sjisToUtf8(std::string_view sjis);
// Characters with no CP932 form become '?'.
std::string utf8ToSjis(std::string_view utf8);

// Lead byte of a two-byte Shift-JIS character.
inline bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// A byte that can follow a lead byte.
inline bool isSjisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

}  // namespace vm

// Code page 932 (Shift-JIS with the NEC and IBM extensions, as on Windows) as
// a table of our own, so that every platform converts text the same way: the
// web build's C library has no CP932 at all, and system tables differ in the
// vendor rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vm::cp932 {

inline constexpr int kLeadCount = 60;    // 0x81-0x9F and 0xE0-0xFC
inline constexpr int kTrailCount = 188;  // 0x40-0xFC without 0x7F

// Generated from glibc's CP932 (scripts/make_cp932_table.cpp); 0 = no character.
extern const uint16_t kDoubleByte[kLeadCount * kTrailCount];

// Characters written with a code that reads back as another character, such
// as U+2212 MINUS SIGN as 0x817C (read as U+FF0D FULLWIDTH HYPHEN-MINUS) and
// U+00A5 YEN SIGN as 0x5C, the byte Japanese fonts draw as a yen sign.
struct OneWayEncoding {
    char16_t c;
    uint16_t code;
};
extern const OneWayEncoding kOneWayEncodings[];
extern const size_t kOneWayCount;

// The character of one byte or of a lead and trail byte; 0 when there is none.
char16_t decodeSingle(unsigned char c);
char16_t decodePair(unsigned char lead, unsigned char trail);

// The bytes of a character: below 0x100 for one byte, else lead << 8 | trail;
// none when CP932 cannot write it.
std::optional<uint16_t> encode(char32_t c);

}  // namespace vm::cp932

#include "platform/common/sjis.h"

#include <optional>

#include "platform/common/cp932.h"

namespace vm {

namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The shortest well-formed UTF-8 sequence starting with `lead`: its length and
// the range its second byte must lie in (no overlong forms, no surrogates,
// nothing above U+10FFFF). Length 0 for a byte that cannot start one.
struct Utf8Lead {
    int length;
    unsigned char low, high;
};

Utf8Lead utf8Lead(unsigned char c) {
    if (c < 0x80) return {1, 0, 0};
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    return {0, 0, 0};
}

// Reads one character at s[i]; on a malformed sequence gives none and the
// bytes to drop: the lead byte and the continuation bytes after it, never the
// start of the next character.
struct Utf8Char {
    std::optional<char32_t> c;
    size_t length;
};

Utf8Char readUtf8(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char first = byte(i);
    const Utf8Lead lead = utf8Lead(first);
    if (lead.length == 1) return {first, 1};
    const size_t expected = lead.length == 0 ? 1 : lead.length;
    size_t n = 1;
    while (n < expected && i + n < s.size() && (byte(i + n) & 0xC0) == 0x80) ++n;
    if (lead.length == 0 || n < expected || byte(i + 1) < lead.low || byte(i + 1) > lead.high) return {std::nullopt, n};
    char32_t c = first & (0x7F >> expected);
    for (size_t k = 1; k < expected; ++k) c = c << 6 | (byte(i + k) & 0x3F);
    return {c, expected};
}

// Invisible tags of Unicode's language tagging: dropped, as glibc does.
bool isLanguageTag(char32_t c) { return c >= 0xE0000 && c <= 0xE007F; }

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
    if (isAscii(sjis)) return std::string(sjis);
    std::string out;
    out.reserve(sjis.size() * 3 / 2 + 4);
    for (size_t i = 0; i < sjis.size();) {
        const unsigned char c = static_cast<unsigned char>(sjis[i]);
        if (!isSjisLead(c)) {
            const char16_t u = cp932::decodeSingle(c);
            if (u != 0 || c == 0) appendUtf8(out, u);
            else out += kReplacementUtf8;
            ++i;
            continue;
        }
        // A lead byte takes the byte after it only when that byte can be a
        // trail byte, so a broken code never swallows a blank or a newline.
        const bool paired = i + 1 < sjis.size() && isSjisTrail(static_cast<unsigned char>(sjis[i + 1]));
        const char16_t u = paired ? cp932::decodePair(c, static_cast<unsigned char>(sjis[i + 1])) : 0;
        if (u != 0) appendUtf8(out, u);
        else out += kReplacementUtf8;
        i += paired ? 2 : 1;
    }
    return out;
}

std::string utf8ToSjis(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const Utf8Char ch = readUtf8(utf8, i);
        i += ch.length;
        if (ch.c && isLanguageTag(*ch.c)) continue;
        const std::optional<uint16_t> code = ch.c ? cp932::encode(*ch.c) : std::nullopt;
        if (!code) out += '?';
        else if (*code >= 0x100) out += {static_cast<char>(*code >> 8), static_cast<char>(*code & 0xFF)};
        else out += static_cast<char>(*code);
    }
    return out;
}

}  // namespace vm

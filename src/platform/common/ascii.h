// Byte-wise ASCII helpers for names and numbers in scripts and files.
// Case folding changes only the bytes 'A'..'Z', so the stored form of a name
// never depends on the locale.
#pragma once

#include <string>
#include <string_view>

namespace vm {

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The second byte of a Shift-JIS character is lowered too: archive names are
// stored lowered the same way, so comparisons stay consistent.
inline std::string lowerAsciiBytes(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiLower(c);
    return out;
}

inline bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// The value of a hexadecimal digit of either case, or -1.
inline int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace vm

// Byte-wise ASCII case folding for names (labels, file names, INI keys).
// Only the bytes 'A'..'Z' change, so the stored form of a name never depends
// on the locale.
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

}  // namespace vm

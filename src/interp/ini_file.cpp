/*
 * Parses profile text once into an ordered list of sections, each holding its `name=value` entries
 * in file order, and answers lookups from that list. `find` trims the section name and hands a
 * matcher to `findWhere`, which takes the first section the matcher accepts; `findIn` then takes
 * the first entry in it whose name matches and returns the value cut by `capped`. Names match with
 * `sameName`.
 */
#include "interp/ini_file.h"

#include "platform/common/ascii.h"
#include "platform/common/sjis.h"

namespace vm {

namespace {

// Carriage returns count as blanks, so lines ending in CRLF lose the '\r' here.
std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view v) {
    // Quotes are removed only when both ends hold the same quote character; `"a'` and a lone `"`
    // stay as they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Cut to at most `max` bytes without splitting a two-byte character.
std::string capped(std::string_view v, size_t max) {
    // The walk adds whole characters while they fit. With max 255 and a lead byte at offset 254,
    // end is 254, width 2 gives 256 > 255, so 254 bytes are kept. A lead byte in the last position
    // counts as one byte.
    size_t end = 0;
    while (end < v.size()) {
        size_t width = isSjisLead(static_cast<unsigned char>(v[end])) && end + 1 < v.size() ? 2 : 1;
        if (end + width > max) break;
        end += width;
    }
    return std::string(v.substr(0, end));
}

}  // namespace

IniFile::IniFile(std::string_view text) {
    IniSection* current = nullptr;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // With no newline left, find gives npos, so the last line is the rest of the text and all
        // of it is consumed.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // Without a closing bracket the rest of the line is the name, so "[abc" names "abc";
            // text after ']' is ignored.
            std::string_view name = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            sections_.push_back({std::string(trim(name)), {}});
            // `current` is taken again after every push_back, because push_back may move the
            // earlier sections.
            current = &sections_.back();
            continue;
        }
        size_t equals = line.find('=');
        // Lines before the first section, and lines without '=', are dropped. The split is at the
        // first '=', so "a=b=c" gives key "a" and value "b=c".
        if (!current || equals == std::string_view::npos) continue;
        current->entries.emplace_back(std::string(trim(line.substr(0, equals))),
                                      std::string(unquote(trim(line.substr(equals + 1)))));
    }
}

bool IniFile::sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
    std::string_view wanted = trim(section);
    // Only the first section with this name is searched, so a key that is missing there is not
    // looked for in later sections of the same name.
    return findWhere([&](const std::string& name) { return sameName(name, wanted); }, key);
}

std::optional<std::string> IniFile::findIn(const IniSection& section, std::string_view key) {
    std::string_view wanted = trim(key);
    for (const auto& [name, value] : section.entries)
        if (sameName(name, wanted)) return capped(value, kMaxValue);
    return std::nullopt;
}

}  // namespace vm

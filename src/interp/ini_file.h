// Profile files as the system's profile lookup reads them: `[section]` lines
// and `name=value` lines; `;` starts a comment line; names and values are
// trimmed and compared ignoring ASCII case; a value in matching quotes loses
// them. The first section of a name and the first entry in it win.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vm {

struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

class IniFile {
public:
    static constexpr size_t kMaxValue = 255;  // bytes a lookup returns at most

    explicit IniFile(std::string_view text);

    const std::vector<IniSection>& sections() const { return sections_; }
    // The value in the first section that `sameSection` accepts; cut to kMaxValue.
    template <class SameSection>
    std::optional<std::string> findWhere(SameSection sameSection, std::string_view key) const {
        for (const IniSection& s : sections_)
            if (sameSection(s.name)) return findIn(s, key);
        return std::nullopt;
    }
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    static bool sameName(std::string_view a, std::string_view b);

private:
    static std::optional<std::string> findIn(const IniSection& section, std::string_view key);
    std::vector<IniSection> sections_;
};

}  // namespace vm

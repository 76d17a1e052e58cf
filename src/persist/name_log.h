// The file log and the label log: names seen during play, kept upper case
// with "/" turned into "\" so lookups ignore case and slash direction.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vm {

class NameLog {
public:
    static constexpr size_t kMaxEntries = 10000;

    static std::string normalize(std::string_view name);
    bool contains(std::string_view name) const;
    // Ignored when present already or when the log is full.
    void add(std::string_view name);
    const std::vector<std::string>& entries() const { return entries_; }
    void clear() {
        entries_.clear();
        index_.clear();
    }

private:
    std::vector<std::string> entries_;      // in the order seen
    std::unordered_set<std::string> index_;  // the same names, for the lookups every jump makes
};

}  // namespace vm

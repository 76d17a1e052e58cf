// The archive index: every entry of the archives, by lower-cased name, in
// 256 buckets. Built once when the game starts; afterwards one bucket walk
// replaces opening and parsing every archive for every lookup.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct IndexRecord {
    std::string name;  // lower-cased as stored
    uint8_t archive = 0;  // archive number: 0 arc.rov, 1..9 arcN.rov, 10 the secondary arc.rov
    uint8_t type = 0;
    uint64_t dataOffset = 0;  // not counting the prefix
    uint32_t storedSize = 0;
    uint32_t unpackedSize = 0;
};

class ArchiveIndex {
public:
    // Appends to the record's bucket: an earlier archive's entry keeps
    // hiding a later one of the same name.
    void add(IndexRecord record);
    // The first record of that name; `name` is normalised (lower case, "\").
    const IndexRecord* find(std::string_view name) const;
    size_t size() const { return size_; }

private:
    std::array<std::vector<IndexRecord>, 256> buckets_;
    size_t size_ = 0;
};

}  // namespace vm

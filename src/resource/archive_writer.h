// Writes archive files (both layouts of archive_table.h) for the packer and
// the tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "resource/archive_table.h"

namespace vm {

// The table's size depends only on the names, so entry data goes straight
// to its final place and nothing but the entry being added is held in
// memory. Bad names, too many entries or data beyond 4 GB throw
// std::invalid_argument with a message for the user.
class ArchiveWriter {
public:
    ArchiveWriter(std::FILE* out, ArchiveLayout layout, int prefixLength, std::vector<std::string> names);

    // The data of the next entry, in the order of the names.
    void add(uint8_t type, std::span<const uint8_t> data, uint32_t unpackedSize);
    // Writes the prefix, header and table; false when a write failed.
    bool finish();

private:
    std::FILE* out_;
    ArchiveLayout layout_;
    int prefixLength_;
    std::vector<std::string> names_;
    std::vector<ArchiveRecord> records_;
    uint32_t dataStart_ = 0;
    uint64_t nextOffset_ = 0;
};

}  // namespace vm

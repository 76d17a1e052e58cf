// The table of contents of an archive file. All integers are big-endian:
//   [prefix: 0..3 bytes, skipped unread]
//   entry count (2), data start (4, counted from the end of the prefix),
//   per entry: name (NUL-terminated, at most 255 bytes), type (1), offset (4),
//              stored size (4), unpacked size (4),
//   then the data, each entry at prefix + data start + offset.
// The simple layout read for "vmunarc.dll" registrations has no prefix and
// entries of name, offset and size only (stored, type 0).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace vm {

enum class ArchiveLayout { Rov, Simple };

struct ArchiveRecord {
    std::string name;         // as stored: Shift-JIS, "\" between folders
    uint8_t type = 0;         // 0 stored, 1 packed bitmap, 2 LZSS
    uint64_t dataOffset = 0;  // data start + entry offset, not counting the prefix
    uint32_t storedSize = 0;
    uint32_t unpackedSize = 0;
};

enum class TableEnd {
    Complete,  // every record read
    Stopped,   // the visitor asked to stop
    Damaged,   // header or a record cut short or malformed; records before it were visited
};

// Reads the table of the archive open in `in` and hands each record to
// `visit` in table order until it returns true. A record whose data would
// lie outside the file is skipped: nothing can be read from it, and a
// consumer must never be told to allocate or read its sizes.
TableEnd readArchiveTable(std::FILE* in, int prefixLength, ArchiveLayout layout,
                          const std::function<bool(const ArchiveRecord&)>& visit);

}  // namespace vm

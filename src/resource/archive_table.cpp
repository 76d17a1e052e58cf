/*
 * Parses an archive's table of contents from an open stdio stream. readArchiveTable seeks past the
 * prefix, reads the two-byte entry count and four-byte data start, then calls readRecord once per
 * entry. readRecord reads the NUL-terminated name through readName and the big-endian fields
 * through readBigEndian. The visitor's return value decides whether the scan goes on.
 */
#include "resource/archive_table.h"

#include "resource/file_stream.h"
#include "resource/resource_name.h"

namespace vm {

namespace {

// The first byte read is the most significant, so 0x00 0x01 0x02 0x03 gives 0x00010203; at end of
// file it returns false with value only partly built.
bool readBigEndian(std::FILE* in, int bytes, uint32_t& value) {
    value = 0;
    for (int i = 0; i < bytes; ++i) {
        int c = std::getc(in);
        if (c == EOF) return false;
        value = (value << 8) | static_cast<uint32_t>(c);
    }
    return true;
}

bool readName(std::FILE* in, std::string& name) {
    name.clear();
    for (;;) {
        int c = std::getc(in);
        if (c == EOF) return false;
        if (c == 0) return true;
        // A name of exactly kMaxEntryName bytes passes only if the NUL comes next; one more
        // non-NUL byte makes the record malformed.
        if (name.size() == kMaxEntryName) return false;
        name.push_back(static_cast<char>(c));
    }
}

bool readRecord(std::FILE* in, ArchiveLayout layout, uint32_t dataStart, ArchiveRecord& record) {
    if (!readName(in, record.name)) return false;
    uint32_t type = 0, offset = 0, stored = 0, unpacked = 0;
    if (layout == ArchiveLayout::Rov) {
        if (!readBigEndian(in, 1, type) || !readBigEndian(in, 4, offset) || !readBigEndian(in, 4, stored) ||
            !readBigEndian(in, 4, unpacked))
            return false;
    } else {
        // The simple layout has no type or unpacked size, so type stays 0 and the unpacked size
        // equals the stored one.
        if (!readBigEndian(in, 4, offset) || !readBigEndian(in, 4, stored)) return false;
        unpacked = stored;
    }
    record.type = static_cast<uint8_t>(type);
    // Done in 64 bits so the sum cannot wrap.
    record.dataOffset = uint64_t{dataStart} + offset;
    record.storedSize = stored;
    record.unpackedSize = unpacked;
    return true;
}

}  // namespace

TableEnd readArchiveTable(std::FILE* in, int prefixLength, ArchiveLayout layout,
                          const std::function<bool(const ArchiveRecord&)>& visit) {
    uint64_t fileSize = streamSize(in);
    if (fileSize < static_cast<uint64_t>(prefixLength) || std::fseek(in, prefixLength, SEEK_SET) != 0)
        return TableEnd::Damaged;
    uint64_t bodySize = fileSize - static_cast<uint64_t>(prefixLength);
    uint32_t count = 0, dataStart = 0;
    if (!readBigEndian(in, 2, count) || !readBigEndian(in, 4, dataStart) || dataStart > bodySize)
        return TableEnd::Damaged;
    // One record is reused for every entry, so a visitor must copy whatever it keeps.
    ArchiveRecord record;
    for (uint32_t i = 0; i < count; ++i) {
        if (!readRecord(in, layout, dataStart, record)) return TableEnd::Damaged;
        // For example, with a body of 100 bytes, offset 90 and size 20 reach 110, so the record is
        // skipped and the loop goes on.
        if (record.dataOffset + record.storedSize > bodySize) continue;
        if (visit(record)) return TableEnd::Stopped;
    }
    return TableEnd::Complete;
}

}  // namespace vm

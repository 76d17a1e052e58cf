/*
 * Writes an archive in two passes over one stream. The constructor checks the names, sizes the
 * table from them alone and seeks past the prefix and table. Each add writes one entry's data
 * where the stream stands and remembers its record. finish seeks back to the start and fills the
 * gap with prefix, header and table. Calls must run constructor, then exactly one add per name in
 * order, then finish.
 */
#include "resource/archive_writer.h"

#include <stdexcept>

#include "resource/resource_name.h"

namespace vm {

namespace {

void putBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    // The high byte comes first: 0x1234 over 2 bytes gives 0x12, 0x34.
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

size_t recordSize(ArchiveLayout layout, const std::string& name) {
    // Each record is the name and its NUL, then 13 bytes for Rov (type 1, offset 4, stored 4,
    // unpacked 4) or 8 for Simple. "a.bmp" in Rov takes 5 + 1 + 13 = 19.
    return name.size() + 1 + (layout == ArchiveLayout::Rov ? 13 : 8);
}

void checkName(const std::string& name) {
    if (name.empty() || name.size() > kMaxEntryName)
        throw std::invalid_argument("entry name must be 1 to 255 bytes: \"" + name + "\"");
    if (name.find('\0') != std::string::npos) throw std::invalid_argument("entry name holds a NUL byte");
}

}  // namespace

ArchiveWriter::ArchiveWriter(std::FILE* out, ArchiveLayout layout, int prefixLength, std::vector<std::string> names)
    : out_(out), layout_(layout), prefixLength_(layout == ArchiveLayout::Rov ? prefixLength : 0),
      names_(std::move(names)) {
    if (prefixLength_ < 0 || prefixLength_ > 3) throw std::invalid_argument("the prefix is 0 to 3 bytes");
    if (names_.size() > 0xFFFF) throw std::invalid_argument("an archive holds at most 65535 entries");
    // The 6 bytes are the 2-byte count and the 4-byte data start.
    uint64_t tableEnd = 6;
    for (const std::string& name : names_) {
        checkName(name);
        tableEnd += recordSize(layout_, name);
    }
    dataStart_ = static_cast<uint32_t>(tableEnd);  // at most 65535 * 269 + 6
    // The data start is counted from the end of the prefix, so the first entry goes at prefix +
    // dataStart_.
    std::fseek(out_, static_cast<long>(prefixLength_ + dataStart_), SEEK_SET);
}

void ArchiveWriter::add(uint8_t type, std::span<const uint8_t> data, uint32_t unpackedSize) {
    if (records_.size() == names_.size()) throw std::invalid_argument("more entries than names");
    // Checked in 64 bits before anything is written.
    if (uint64_t{dataStart_} + nextOffset_ + data.size() > 0xFFFFFFFFu)
        throw std::invalid_argument("the archive would pass 4 GB, the limit of its offsets");
    ArchiveRecord record;
    record.name = names_[records_.size()];
    record.type = type;
    // This matches the reader's dataOffset; finish subtracts dataStart_ again to store the entry
    // offset.
    record.dataOffset = dataStart_ + nextOffset_;
    record.storedSize = static_cast<uint32_t>(data.size());
    record.unpackedSize = unpackedSize;
    records_.push_back(std::move(record));
    // stdio keeps the error indicator once set, so a failed write here shows in finish's ferror
    // check.
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), out_);
    nextOffset_ += data.size();
}

bool ArchiveWriter::finish() {
    if (records_.size() != names_.size()) throw std::invalid_argument("fewer entries than names");
    // The prefix is written as zero bytes.
    std::vector<uint8_t> head(static_cast<size_t>(prefixLength_), 0);
    putBigEndian(head, static_cast<uint32_t>(records_.size()), 2);
    putBigEndian(head, dataStart_, 4);
    for (const ArchiveRecord& r : records_) {
        head.insert(head.end(), r.name.begin(), r.name.end());
        head.push_back(0);
        if (layout_ == ArchiveLayout::Rov) putBigEndian(head, r.type, 1);
        putBigEndian(head, static_cast<uint32_t>(r.dataOffset - dataStart_), 4);
        putBigEndian(head, r.storedSize, 4);
        if (layout_ == ArchiveLayout::Rov) putBigEndian(head, r.unpackedSize, 4);
    }
    // The table exactly fills the gap left by the constructor, because both are sized from the
    // same names by recordSize.
    std::fseek(out_, 0, SEEK_SET);
    std::fwrite(head.data(), 1, head.size(), out_);
    return std::fflush(out_) == 0 && !std::ferror(out_);
}

}  // namespace vm

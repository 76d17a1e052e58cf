#include "resource/archive_entry_data.h"

#include <algorithm>

#include "resource/file_stream.h"

namespace vm {

namespace {

// The archive opened at the entry's data, or null when the data is not
// (or no longer) all there.
FilePtr openAtEntry(const ArchiveEntry& entry) {
    FilePtr file = openFile(entry.archivePath, "rb");
    if (!file) return nullptr;
    uint64_t size = streamSize(file.get());
    if (entry.dataOffset > size || size - entry.dataOffset < entry.storedSize) return nullptr;
    if (std::fseek(file.get(), static_cast<long>(entry.dataOffset), SEEK_SET) != 0) return nullptr;
    return file;
}

bool copyBytes(std::FILE* in, uint64_t count, std::FILE* out) {
    std::vector<uint8_t> buf(64 * 1024);
    while (count > 0) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(count, buf.size()));
        size_t got = std::fread(buf.data(), 1, want, in);
        if (got == 0 || std::fwrite(buf.data(), 1, got, out) != got) return false;
        count -= got;
    }
    return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> readStoredBytes(const ArchiveEntry& entry) {
    FilePtr file = openAtEntry(entry);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes(entry.storedSize);
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> readEntryContent(const ArchiveEntry& entry, LzssRing& ring) {
    if (entry.type == 0) return readStoredBytes(entry);
    if (entry.type != 2) return std::nullopt;
    FilePtr file = openAtEntry(entry);
    if (!file) return std::nullopt;
    // The buffer has 20 bytes of slack, as on Windows, so an entry whose
    // unpacked size is a few bytes short still gives all of its picture. The
    // header's size is not trusted for the allocation.
    constexpr uint64_t kSlack = 20;
    uint64_t cap = std::min<uint64_t>(uint64_t{entry.unpackedSize} + kSlack, lzssMaxDecodedSize(entry.storedSize));
    std::vector<uint8_t> bytes(static_cast<size_t>(cap));
    uint64_t produced = decodeLzss(file.get(), entry.storedSize, bytes, ring);
    bytes.resize(static_cast<size_t>(std::min(produced, cap)));
    return bytes;
}

bool writeEntryContent(const ArchiveEntry& entry, LzssRing& ring, std::FILE* out) {
    FilePtr file = openAtEntry(entry);
    if (!file) return false;
    if (entry.type == 0) return copyBytes(file.get(), entry.storedSize, out);
    if (entry.type == 2) decodeLzss(file.get(), entry.storedSize, out, ring);
    return std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace vm

// Archive files: the table reader, the lookup by scan and by index, and
// reading every entry found. The first input byte picks the prefix length
// (bits 0-1) and the layout (bit 2); the rest is the archive file.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "resource/archive_entry_data.h"
#include "resource/archive_lookup.h"
#include "resource/archive_table.h"
#include "resource/file_stream.h"
#include "resource/packed_bitmap.h"

namespace {

// A private folder for the archive file, removed at exit.
struct WorkDir {
    std::string path = "/tmp/velmora-archive-fuzz-XXXXXX";
    WorkDir() {
        if (!mkdtemp(path.data())) abort();
    }
    ~WorkDir() { std::filesystem::remove_all(path); }
};

const std::string& workDir() {
    static WorkDir dir;
    return dir.path;
}

void readEntry(const vm::ArchiveEntry& entry, vm::LzssRing& ring) {
    if (entry.type != 1) {
        vm::readEntryContent(entry, ring);
        return;
    }
    auto raw = vm::readStoredBytes(entry);
    // Big pictures only cost time; their limits have their own target.
    if (!raw || raw->size() < 4 || uint64_t((*raw)[0] << 8 | (*raw)[1]) * uint64_t((*raw)[2] << 8 | (*raw)[3]) > (1 << 16)) return;
    vm::Bitmap24 picture;
    vm::decodePackedBitmap(raw->data(), raw->size(), picture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int prefix = data[0] & 3;
    vm::ArchiveLayout layout = (data[0] & 4) ? vm::ArchiveLayout::Simple : vm::ArchiveLayout::Rov;
    std::string path = workDir() + "/arc.rov";
    {
        vm::FilePtr out = vm::openFile(path, "wb");
        if (!out || std::fwrite(data + 1, 1, size - 1, out.get()) != size - 1) abort();
    }
    std::vector<vm::ArchiveRecord> records;
    {
        vm::FilePtr in = vm::openFile(path, "rb");
        vm::readArchiveTable(in.get(), prefix, layout, [&](const vm::ArchiveRecord& r) {
            records.push_back(r);
            return records.size() >= 64;
        });
    }
    vm::ResourceState res;
    res.prefixOneByte = prefix & 1;
    res.prefixTwoBytes = prefix & 2;
    for (const vm::ArchiveRecord& r : records) readEntry(vm::entryFromRecord(path, prefix, r), res.lzss);
    std::string probe = records.empty() ? "a.txt" : records.front().name;
    if (layout == vm::ArchiveLayout::Simple) {
        vm::findInSimpleArchive(path, probe);
        return 0;
    }
    vm::lookupArchiveEntry(res, workDir(), probe);
    vm::indexArchives(res, workDir());
    if (auto entry = vm::lookupArchiveEntry(res, workDir(), probe)) readEntry(*entry, res.lzss);
    return 0;
}

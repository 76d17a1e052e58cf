// Builds archive files for the tests with the packer's own code.
#pragma once

#include <string>
#include <vector>

#include "resource/archive_writer.h"
#include "resource/entry_packer.h"
#include "resource/file_stream.h"
#include "test_support.h"

namespace vm::test {

// One archive entry: the name as stored, the raw content, and how the packer should encode it.
struct Item {
    std::string name;
    std::string content;
    PackMethod method = PackMethod::Stored;
};

inline std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

inline void writeArchive(const std::string& path, const std::vector<Item>& items, int prefixLength = 0,
                         ArchiveLayout layout = ArchiveLayout::Rov) {
    writeFile(path, "");  // creates the folders
    FilePtr out = openFile(path, "wb");
    std::vector<std::string> names;
    for (const Item& item : items) names.push_back(item.name);
    // The writer receives every name before any content is added, and the contents then follow in
    // the same order as the names.
    ArchiveWriter writer(out.get(), layout, prefixLength, names);
    for (const Item& item : items) {
        std::vector<uint8_t> content = bytesOf(item.content);
        // Encodes the entry with the packer's own routine; the writer then takes the resulting
        // type, the encoded bytes and the original size.
        PackedEntryData packed = packEntry(item.name, content, item.method);
        writer.add(packed.type, packed.data, packed.unpackedSize);
    }
    writer.finish();
}

}  // namespace vm::test

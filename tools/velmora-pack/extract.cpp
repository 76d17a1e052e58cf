// velmora-pack list and extract.
#include <cstdio>
#include <filesystem>
#include <set>

#include "pack_tool.h"
#include "platform/common/sjis.h"
#include "resource/archive_entry_data.h"
#include "resource/archive_lookup.h"
#include "resource/bmp24.h"
#include "resource/file_stream.h"
#include "resource/packed_bitmap.h"
#include "resource/resource_name.h"

namespace vm::pack {

namespace fs = std::filesystem;

namespace {

// Records in table order. damaged marks a table whose reading stopped early; the records read
// before that point are still used.
struct Table {
    std::vector<ArchiveRecord> records;
    bool damaged = false;
};

Table readTable(const Options& o) {
    if (o.operands.empty()) throw ToolError("name the archive");
    FilePtr in = openFile(o.operands[0], "rb");
    if (!in) throw ToolError("cannot open " + o.operands[0]);
    Table t;
    // The Simple layout ignores --prefix and reads with a prefix of 0; extractArchive repeats this
    // rule when building entries.
    int prefix = o.layout == ArchiveLayout::Simple ? 0 : o.prefixLength;
    TableEnd end = readArchiveTable(in.get(), prefix, o.layout, [&](const ArchiveRecord& r) {
        t.records.push_back(r);
        return false;
    });
    // A damaged table is only a warning here, but listArchive and extractArchive both exit with 1
    // because of it.
    t.damaged = end == TableEnd::Damaged;
    if (t.damaged)
        note("warning: the archive's table is damaged after " + std::to_string(t.records.size()) +
             " readable entries (wrong --prefix?)");
    return t;
}

const char* typeName(uint8_t type) {
    switch (type) {
        case 0: return "stored";
        case 1: return "packed";
        case 2: return "lzss";
        default: return "unknown";
    }
}

// The host path below `dir` for an entry name, or nullopt when the name is
// absolute, names a drive, or climbs out with "..".
std::optional<fs::path> safeOutputPath(const fs::path& dir, const std::string& sjisName) {
    // Parts are split on either slash. For example "bg\a.bmp" gives dir/bg/a.bmp. "..\x" is
    // refused, and so is "c:\x", because the first real part contains ':'. Empty and "." parts are
    // dropped, so "a\.\b" gives dir/a/b.
    std::string utf8 = sjisToUtf8(sjisName);
    if (utf8.empty() || utf8[0] == '\\' || utf8[0] == '/') return std::nullopt;
    fs::path out = dir;
    size_t start = 0;
    bool any = false;
    // The <= lets a trailing separator produce one last empty part, which is dropped.
    while (start <= utf8.size()) {
        size_t cut = utf8.find_first_of("\\/", start);
        std::string part = utf8.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (part == ".." || (!any && part.find(':') != std::string::npos)) return std::nullopt;
        if (!part.empty() && part != ".") {
            out /= part;
            any = true;
        }
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    // A name made only of "." or empty parts would otherwise give dir itself.
    if (!any) return std::nullopt;
    return out;
}

std::vector<uint8_t> contentOf(const ArchiveEntry& entry, LzssRing& ring) {
    // Type 1 entries are decoded and written out as 24-bit BMP files rather than as their stored
    // bytes. Every other type goes through readEntryContent with the shared ring.
    if (entry.type == 1) {
        auto raw = readStoredBytes(entry);
        Bitmap24 picture;
        if (!raw || !decodePackedBitmap(raw->data(), raw->size(), picture)) throw ToolError("undecodable packed bitmap");
        return writeBmp24(picture);
    }
    auto bytes = readEntryContent(entry, ring);
    if (!bytes) throw ToolError(std::string("unreadable ") + typeName(entry.type) + " entry");
    return *bytes;
}

// Selected records: all, or those whose name matches a requested one
// (any case, either slash). Requests that match nothing are reported.
std::vector<const ArchiveRecord*> select(const Table& t, const std::vector<std::string>& requests, int& missing) {
    // A request that fails to normalise is never wanted, and the second loop counts it as missing.
    // Each request is checked on its own, so a name requested twice and absent counts twice.
    std::vector<const ArchiveRecord*> chosen;
    std::set<std::string> wanted, found;
    for (const std::string& r : requests)
        if (auto n = normaliseResourceName(utf8ToSjis(r))) wanted.insert(*n);
    for (const ArchiveRecord& r : t.records) {
        std::string name = lowerAsciiBytes(r.name);
        if (requests.empty() || wanted.count(name)) {
            chosen.push_back(&r);
            found.insert(name);
        }
    }
    missing = 0;
    for (const std::string& r : requests) {
        auto n = normaliseResourceName(utf8ToSjis(r));
        if (!n || !found.count(*n)) {
            note("not in the archive: " + r);
            ++missing;
        }
    }
    return chosen;
}

}  // namespace

int listArchive(const Options& o) {
    Table t = readTable(o);
    for (const ArchiveRecord& r : t.records)
        std::printf("%-7s %10u %10u  %s\n", typeName(r.type), r.storedSize, r.unpackedSize, sjisToUtf8(r.name).c_str());
    return t.damaged ? 1 : 0;
}

int extractArchive(const Options& o) {
    Table t = readTable(o);
    int missing = 0;
    // Operands after the archive name are the requested entries; none means every entry.
    std::vector<std::string> requests(o.operands.begin() + 1, o.operands.end());
    std::vector<const ArchiveRecord*> chosen = select(t, requests, missing);
    int prefix = o.layout == ArchiveLayout::Simple ? 0 : o.prefixLength;
    LzssRing ring;  // one ring for the run, as in the engine
    int failures = 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const ArchiveRecord& r = *chosen[i];
        std::string shown = sjisToUtf8(r.name);
        auto path = safeOutputPath(o.outputDir, r.name);
        // A refused name counts as a failure but does not stop the remaining entries.
        if (!path) {
            note("refused (outside the target folder): " + shown);
            ++failures;
            continue;
        }
        try {
            // Decode or write errors are reported for this entry alone, and the loop goes on to
            // the next one.
            std::vector<uint8_t> bytes = contentOf(entryFromRecord(o.operands[0], prefix, r), ring);
            fs::create_directories(path->parent_path());
            writeHostFile(path->string(), bytes);
        } catch (const std::exception& e) {
            note(shown + ": " + e.what());
            ++failures;
        }
        if ((i + 1) % 100 == 0) note(std::to_string(i + 1) + "/" + std::to_string(chosen.size()) + " entries");
    }
    // Exits with 1 for any failed entry, any unmatched request or a damaged table; otherwise 0.
    return failures || missing || t.damaged ? 1 : 0;
}

}  // namespace vm::pack

#include "resource/archive_lookup.h"

#include <filesystem>

#include "platform/common/game_path.h"
#include "resource/archive_table.h"
#include "resource/file_stream.h"
#include "resource/resource_name.h"

namespace vm {

namespace {

std::string archiveFileName(int number) { return number == 0 ? "arc.rov" : "arc" + std::to_string(number) + ".rov"; }

std::string inFolder(std::string_view folder, const std::string& file) {
    if (folder.empty()) return file;
    return std::string(withoutTrailingBackslash(folder)) + "\\" + file;
}

// Host path of an archive that exists as a regular file.
std::optional<std::string> findArchiveFile(const std::string& gameDir, const std::string& scriptPath) {
    auto path = findGameFile(gameDir, scriptPath);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    return path;
}

// Looks through one archive; `damaged` tells the caller to give up.
std::optional<ArchiveEntry> searchArchive(const std::string& hostPath, int prefixLength, ArchiveLayout layout,
                                          std::string_view name, bool& damaged) {
    damaged = true;
    FilePtr file = openFile(hostPath, "rb");
    if (!file) return std::nullopt;
    std::optional<ArchiveEntry> hit;
    TableEnd end = readArchiveTable(file.get(), prefixLength, layout, [&](const ArchiveRecord& r) {
        if (r.name != name) return false;
        hit = entryFromRecord(hostPath, prefixLength, r);
        return true;
    });
    damaged = end == TableEnd::Damaged;
    return hit;
}

// arc.rov, arc1.rov ... arc9.rov of one folder, stopping at the first that
// is missing. A damaged archive ends the whole lookup (`damaged`). Stored
// names are compared as they are: capitals in them are found only through
// the index, which lowers them.
std::optional<ArchiveEntry> scanFolder(const ResourceState& res, const std::string& gameDir, std::string_view folder,
                                       std::string_view name, bool& damaged) {
    damaged = false;
    for (int number = 0; number <= 9; ++number) {
        auto path = findArchiveFile(gameDir, inFolder(folder, archiveFileName(number)));
        if (!path) return std::nullopt;
        if (auto hit = searchArchive(*path, res.prefixLength(), ArchiveLayout::Rov, name, damaged)) return hit;
        if (damaged) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ArchiveEntry> lookupInIndex(const ResourceState& res, std::string_view name) {
    const IndexRecord* r = res.index.find(name);
    if (!r) return std::nullopt;
    return ArchiveEntry{res.indexedArchives[r->archive], static_cast<uint64_t>(res.prefixLength()) + r->dataOffset,
                        r->type, r->storedSize, r->unpackedSize};
}

// False when the build must end here (archive missing or damaged).
bool indexArchive(ResourceState& res, const std::string& gameDir, int number) {
    auto path = findArchiveFile(gameDir, archiveScriptPath(res, number));
    if (!path) return false;
    FilePtr file = openFile(*path, "rb");
    if (!file) return false;
    res.indexedArchives[number] = *path;
    TableEnd end = readArchiveTable(file.get(), res.prefixLength(), ArchiveLayout::Rov, [&](const ArchiveRecord& r) {
        res.index.add(IndexRecord{r.name, static_cast<uint8_t>(number), r.type, r.dataOffset, r.storedSize,
                                  r.unpackedSize});
        return false;
    });
    return end == TableEnd::Complete;
}

}  // namespace

ArchiveEntry entryFromRecord(const std::string& hostPath, int prefixLength, const ArchiveRecord& r) {
    return ArchiveEntry{hostPath, static_cast<uint64_t>(prefixLength) + r.dataOffset, r.type, r.storedSize,
                        r.unpackedSize};
}

std::string archiveScriptPath(const ResourceState& res, int number) {
    if (number >= ResourceState::kSecondaryArchive) return inFolder(res.secondaryDir, archiveFileName(0));
    return inFolder(res.archiveDir, archiveFileName(number));
}

std::optional<ArchiveEntry> lookupArchiveEntry(const ResourceState& res, const std::string& gameDir,
                                               std::string_view name) {
    auto normalised = normaliseResourceName(name);
    if (!normalised) return std::nullopt;
    bool damaged = false;
    if (res.indexBuilt) {
        if (auto hit = lookupInIndex(res, *normalised)) return hit;
        // Names missing from the index are looked for again only when a
        // secondary folder exists, and then only in the primary archives.
        if (res.secondaryDir.empty()) return std::nullopt;
        return scanFolder(res, gameDir, res.archiveDir, *normalised, damaged);
    }
    if (auto hit = scanFolder(res, gameDir, res.archiveDir, *normalised, damaged)) return hit;
    if (damaged || res.secondaryDir.empty()) return std::nullopt;
    return scanFolder(res, gameDir, res.secondaryDir, *normalised, damaged);
}

void indexArchives(ResourceState& res, const std::string& gameDir) {
    if (res.indexBuilt) return;
    res.indexBuilt = true;  // set first: a failed build is not retried
    int last = res.secondaryDir.empty() ? 9 : ResourceState::kSecondaryArchive;
    for (int number = 0; number <= last; ++number)
        if (!indexArchive(res, gameDir, number)) return;
}

std::optional<ArchiveEntry> findInSimpleArchive(const std::string& hostPath, std::string_view name) {
    auto normalised = normaliseResourceName(name);
    if (!normalised) return std::nullopt;
    bool damaged = false;
    return searchArchive(hostPath, 0, ArchiveLayout::Simple, *normalised, damaged);
}

}  // namespace vm

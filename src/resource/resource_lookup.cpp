/*
 * Finds a resource as a loose file in the game folder or, failing that and only while archives are
 * on, as an archive entry. readResource tries the loose file first, then looks up the entry and
 * reads its content through the engine's shared LZSS ring.
 */
#include "resource/resource_lookup.h"

#include <filesystem>

#include "engine.h"
#include "platform/common/file_read.h"
#include "platform/common/game_path.h"
#include "resource/archive_entry_data.h"
#include "resource/archive_lookup.h"
#include "resource/file_stream.h"

namespace vm {

namespace {

// Larger loose files are refused rather than read into memory.
constexpr size_t kMaxLooseFile = size_t(512) << 20;

}  // namespace

bool archivesEnabled(const Engine& e) { return e.res.archivesOn; }

std::optional<ArchiveEntry> findArchiveEntry(Engine& e, std::string_view name) {
    return lookupArchiveEntry(e.res, e.gameDir, name);
}

std::optional<std::string> findLooseFile(const Engine& e, std::string_view name) {
    auto path = findGameFile(e.gameDir, name);
    std::error_code ec;
    // The error_code overload does not throw: a directory, or a path that cannot be checked,
    // counts as not found.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    return path;
}

std::optional<std::vector<uint8_t>> readResource(Engine& e, std::string_view name) {
    // A loose file shadows any archive entry of the same name, and its read result is returned
    // even when empty, so the archives are not tried then.
    if (auto loose = findLooseFile(e, name)) return readFileBytes(*loose, kMaxLooseFile);
    if (!archivesEnabled(e)) return std::nullopt;
    auto entry = findArchiveEntry(e, name);
    if (!entry) return std::nullopt;
    return readEntryContent(*entry, e.res.lzss);
}

void buildArchiveIndex(Engine& e) { indexArchives(e.res, e.gameDir); }

}  // namespace vm

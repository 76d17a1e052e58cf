/*
 * Looks a game file up as a loose file in the game folder first and, only when archives are
 * enabled, as an archive entry.
 */
#include "interp/game_files.h"

#include "engine.h"
#include "platform/common/file_read.h"
#include "platform/common/game_path.h"
#include "resource/resource_lookup.h"

namespace vm {

std::optional<std::string> readGameFile(Engine& e, std::string_view name, size_t maxBytes) {
    // When a loose file exists but is too large or unreadable, the result is nullopt and the
    // archives are not tried.
    if (std::optional<std::string> path = findGameFile(e.gameDir, name)) return readFileCapped(*path, maxBytes);
    if (!archivesEnabled(e)) return std::nullopt;
    std::optional<ArchiveEntry> entry = findArchiveEntry(e, name);
    // The entry's unpacked size is checked before readResource, so an oversized entry is never
    // unpacked.
    if (!entry || entry->unpackedSize > maxBytes) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = readResource(e, name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool gameFileFound(Engine& e, std::string_view name) {
    return gameFileExists(e.gameDir, name) || (archivesEnabled(e) && findArchiveEntry(e, name));
}

}  // namespace vm

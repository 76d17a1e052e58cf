#include "interp/game_files.h"

#include <cstdio>

#include "engine.h"
#include "platform/common/file_read.h"
#include "platform/common/game_path.h"
#include "platform/common/sjis_literal.h"
#include "resource/resource_lookup.h"

namespace vm {

namespace {

// A file kept in a plug-in archive (`arc`) becomes a temporary file first.
std::optional<std::string> readFromArchivePlugins(Engine& e, std::string_view name, size_t maxBytes) {
    std::optional<std::string> temp = extractResourceToTemp(e, name);
    if (!temp) return std::nullopt;
    std::optional<std::string> bytes = readFileCapped(*temp, maxBytes);
    if (!findLooseFile(e, name)) std::remove(temp->c_str());  // only the extracted copy
    return bytes;
}

}  // namespace

std::optional<std::string> readGameFile(Engine& e, std::string_view name, size_t maxBytes) {
    if (std::optional<std::string> path = findGameFile(e.gameDir, name)) return readFileCapped(*path, maxBytes);
    std::optional<ArchiveEntry> entry = archivesEnabled(e) ? findArchiveEntry(e, name) : std::nullopt;
    if (!entry) return readFromArchivePlugins(e, name, maxBytes);
    // Only the image loader can decode a packed bitmap; as a file it cannot be opened.
    if (entry->type == 1) e.scriptError(sj("エラー"), std::string(name) + sj("が開けませんでした。"));
    if (entry->unpackedSize > maxBytes) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = readResource(e, name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool gameFileFound(Engine& e, std::string_view name) {
    return gameFileExists(e.gameDir, name) || (archivesEnabled(e) && findArchiveEntry(e, name));
}

}  // namespace vm

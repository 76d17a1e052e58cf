// Making a resource an ordinary file for players that need one (sound,
// video, CSV files, cursors, image plug-ins).
#include "engine.h"
#include "platform/common/game_path.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "resource/archive_entry_data.h"
#include "resource/archive_lookup.h"
#include "resource/file_stream.h"
#include "resource/resource_lookup.h"
#include "resource/resource_name.h"

namespace vm {

namespace {

[[noreturn]] void cannotOpen(Engine& e, const std::string& name) {
    e.scriptError(sj("エラー"), name + sj("が開けませんでした。"));
}

// Host path in the temporary folder for a resource's last name component.
// A component that would name the folder itself or its parent is replaced.
std::optional<std::string> tempPathFor(Engine& e, std::string_view component) {
    const std::string& dir = e.platform.tempDir();
    if (dir.empty()) return std::nullopt;
    std::string file = sjisToUtf8(component);
    if (file.empty() || file == "." || file == "..") file = "resource";
    return dir + "/" + file;
}

// Writes the entry's content to the temporary file; nullopt when the archive
// or the file cannot be read or written.
std::optional<std::string> writeTemp(Engine& e, const ArchiveEntry& entry, std::string_view component) {
    auto path = tempPathFor(e, component);
    if (!path) return std::nullopt;
    FilePtr out = openFile(*path, "wb");
    if (!out) return std::nullopt;
    bool ok = writeEntryContent(entry, e.res.lzss, out.get());
    out.reset();
    if (!ok) return std::nullopt;
    return path;
}

std::string extractFromArchive(Engine& e, const std::string& name, const ArchiveEntry& entry) {
    // Only the image loader can decode a packed bitmap.
    if (entry.type == 1) cannotOpen(e, name);
    auto path = writeTemp(e, entry, lastNameComponent(name));
    if (!path) cannotOpen(e, name);
    return *path;
}

std::optional<std::string> extractThroughPlugin(Engine& e, const std::string& registration, const std::string& name) {
    size_t bar = registration.find('|');
    if (bar == std::string::npos) return std::nullopt;
    std::string archive = registration.substr(0, bar);
    std::string dll = registration.substr(bar + 1);
    if (lastNameComponent(dll) == "vmunarc.dll") {
        // The simple archive layout is read here; no library is involved.
        auto host = findGameFile(e.gameDir, archive);
        if (!host) return std::nullopt;
        auto entry = findInSimpleArchive(*host, name);
        if (!entry) return std::nullopt;
        return writeTemp(e, *entry, lowerAsciiBytes(lastNameComponent(name)));
    }
    if (!e.res.plugins->available(dll)) e.scriptError(sj("エラー"), sj("アーカイブプラグイン") + dll + sj("は使えません。"));
    return e.res.plugins->extract(archive, dll, name);
}

}  // namespace

std::optional<std::string> extractResourceToTemp(Engine& e, std::string_view requested) {
    if (auto loose = findLooseFile(e, requested)) return loose;
    std::string name = withBackslashes(requested);
    if (archivesEnabled(e))
        if (auto entry = findArchiveEntry(e, name)) return extractFromArchive(e, name, *entry);
    for (const std::string& registration : e.res.archivePlugins)
        if (auto path = extractThroughPlugin(e, registration, name)) return path;
    return std::nullopt;
}

}  // namespace vm

#include "plugin/dll_cache.h"

#include <cstdio>

#include "platform/common/ascii.h"
#include "platform/common/game_path.h"

namespace vm {

namespace {

bool endsWithDll(std::string_view path) {
    if (path.size() < 4) return false;
    std::string_view ext = path.substr(path.size() - 4);
    return ext[0] == '.' && asciiLower(ext[1]) == 'd' && asciiLower(ext[2]) == 'l' && asciiLower(ext[3]) == 'l';
}

// dlopen searches the system folders for a name without a '/'; a plug-in
// always comes from the game folder.
std::string withFolder(std::string hostPath) {
    return hostPath.find('/') == std::string::npos ? "./" + hostPath : hostPath;
}

}  // namespace

std::optional<std::string> findPluginFile(const std::string& gameDir, std::string_view scriptPath) {
    if (scriptPath.empty()) return std::nullopt;
    if (endsWithDll(scriptPath)) {
        const std::string_view stem = scriptPath.substr(0, scriptPath.size() - 4);
        const size_t cut = stem.find_last_of("\\/") + 1;  // 0 when there is no folder
        const std::string folder(stem.substr(0, cut));
        const std::string base(stem.substr(cut));
        for (const std::string& candidate : {folder + base + ".so", folder + "lib" + base + ".so"})
            if (auto found = findGameFile(gameDir, candidate)) return withFolder(*found);
    }
    if (auto found = findGameFile(gameDir, scriptPath)) return withFolder(*found);
    return std::nullopt;
}

void* DllCache::function(const std::string& gameDir, std::string_view scriptPath, const char* entry) {
    for (const Entry& e : entries_)
        if (e.scriptPath == scriptPath) return findLibraryFunction(e.handle, entry);
    if (entries_.size() >= kMaxEntries) return nullptr;
    Entry added{std::string(scriptPath), nullptr};
    if (auto host = findPluginFile(gameDir, scriptPath)) {
        std::string error;
        added.handle = openSharedLibrary(*host, error);
        // The script only learns that the plug-in is unusable; its author
        // needs the loader's reason.
        if (!added.handle) std::fprintf(stderr, "velmora: cannot load plug-in %s: %s\n", host->c_str(), error.c_str());
    }
    entries_.push_back(std::move(added));
    return findLibraryFunction(entries_.back().handle, entry);
}

}  // namespace vm

// The cache of loaded plug-in libraries: at most 256, keyed by the path as
// the script wrote it (byte for byte). A path that failed to load keeps its
// entry, so it is not tried again; nothing is unloaded before exit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/shared_library.h"

namespace vm {

class DllCache {
public:
    static constexpr size_t kMaxEntries = 256;

    // Address of `entry` in the library a script path names (below the game
    // folder `gameDir`), loading it on first use; null when the library or
    // the entry is missing, or the cache is full.
    void* function(const std::string& gameDir, std::string_view scriptPath, const char* entry);

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string scriptPath;
        LibraryHandle handle = nullptr;
    };
    std::vector<Entry> entries_;
};

// Host path of the library a script names: "x.dll" is looked for as
// "x.so", "libx.so" and "x.dll" in its folder; any other name as it is.
// Game-path rules apply ("\" or "/", any case). Nullopt when none exists.
std::optional<std::string> findPluginFile(const std::string& gameDir, std::string_view scriptPath);

}  // namespace vm

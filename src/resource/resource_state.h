// State of the resource subsystem, one member of Engine.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resource/archive_index.h"
#include "resource/archive_plugins.h"
#include "resource/lzss.h"

namespace vm {

struct ResourceState {
    static constexpr size_t kMaxArchivePlugins = 50;
    static constexpr int kSecondaryArchive = 10;  // archive number of the secondary folder's arc.rov

    // Set by the define block (`rov`, `vm2`, `vm3`, `vmadir`, `addvmadir`).
    bool archivesOn = false;
    bool prefixOneByte = false;   // `vm2`
    bool prefixTwoBytes = false;  // `vm3`
    std::string archiveDir;       // script path without a trailing "\"; empty: the game folder
    std::string secondaryDir;     // script path; empty: none

    // Built at the first game start and never rebuilt.
    bool indexBuilt = false;
    ArchiveIndex index;
    // Host paths of the indexed archives by number, fixed when the index was
    // built so that later folder commands do not redirect its records.
    std::array<std::string, kSecondaryArchive + 1> indexedArchives;

    // `arc` registrations: "archive|plug-in", lower-cased, in order.
    std::vector<std::string> archivePlugins;
    std::unique_ptr<ArchivePlugins> plugins = std::make_unique<ArchivePlugins>();  // other than "vmunarc.dll"

    LzssRing lzss;

    int prefixLength() const { return (prefixOneByte ? 1 : 0) + (prefixTwoBytes ? 2 : 0); }
};

}  // namespace vm

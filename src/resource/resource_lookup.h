// Finding a resource by the name a script gives: the loose file first, then
// the archives. Every consumer of game files goes through these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct Engine;

// Where an archived resource lies and how it is stored.
struct ArchiveEntry {
    std::string archivePath;    // host path of the archive file
    uint64_t dataOffset = 0;    // absolute offset of the entry's data in that file
    uint8_t type = 0;           // 0 stored, 1 packed bitmap, 2 LZSS
    uint32_t storedSize = 0;
    uint32_t unpackedSize = 0;
};

// Whether the script switched archives on (`rov`, `vm2`, `vm3`).
bool archivesEnabled(const Engine& e);

// The archive entry for a name, or nullopt. Does not test archivesEnabled().
std::optional<ArchiveEntry> findArchiveEntry(Engine& e, std::string_view name);

// Host path of the loose file, if it exists in the game folder.
std::optional<std::string> findLooseFile(const Engine& e, std::string_view name);

// The whole bytes of a resource: the loose file, else (archives on) the
// archive entry, stored or LZSS-decoded. Nullopt when not found or when the
// entry is a packed bitmap (which only the image loader can decode).
std::optional<std::vector<uint8_t>> readResource(Engine& e, std::string_view name);

// Makes an archived resource an ordinary file in the temporary folder and
// returns its path; a loose file returns its own path. Nullopt when the name is
// nowhere; a packed bitmap or an unreadable archive is a script error.
std::optional<std::string> extractResourceToTemp(Engine& e, std::string_view name);

// Builds the archive index the first time archives are used after start-up
// (called by the restart routine).
void buildArchiveIndex(Engine& e);

}  // namespace vm

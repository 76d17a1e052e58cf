// Finding names in the archives: the scan of the archive files on disk and
// the index that replaces it once the game has started. Works on the
// resource state and the game folder alone, so it runs without an engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "resource/archive_table.h"
#include "resource/resource_lookup.h"
#include "resource/resource_state.h"

namespace vm {

// Script path of archive number n: 0 "arc.rov", 1..9 "arcN.rov" (in the
// archive folder when one is set), 10 the secondary folder's "arc.rov".
std::string archiveScriptPath(const ResourceState& res, int number);

// The entry for `name` by the index when it is built, else by scanning
// arc.rov, arc1.rov ... up to the first missing one, then the same in the
// secondary folder.
std::optional<ArchiveEntry> lookupArchiveEntry(const ResourceState& res, const std::string& gameDir,
                                               std::string_view name);

// Builds the index once: archives 0..9, then 10 when a secondary folder is
// set, ending at the first missing or damaged archive.
void indexArchives(ResourceState& res, const std::string& gameDir);

// The location of a record read from the archive at `hostPath`.
ArchiveEntry entryFromRecord(const std::string& hostPath, int prefixLength, const ArchiveRecord& record);

// The entry of a simple-layout archive (the "vmunarc.dll" registrations).
std::optional<ArchiveEntry> findInSimpleArchive(const std::string& hostPath, std::string_view name);

}  // namespace vm

// Reading the data of an archive entry found by a lookup.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "resource/lzss.h"
#include "resource/resource_lookup.h"

namespace vm {

// The entry's bytes as they lie in the archive (any type). Nullopt when the
// archive cannot be read or no longer holds them.
std::optional<std::vector<uint8_t>> readStoredBytes(const ArchiveEntry& entry);

// The entry's content: stored bytes (type 0) or the LZSS decode (type 2),
// never more than its unpacked size. Nullopt for other types and on read
// failures.
std::optional<std::vector<uint8_t>> readEntryContent(const ArchiveEntry& entry, LzssRing& ring);

// Writes the entry's content to `out`: type 0 copied, type 2 decoded, other
// types write nothing. False when the archive cannot be read or a write fails.
bool writeEntryContent(const ArchiveEntry& entry, LzssRing& ring, std::FILE* out);

}  // namespace vm

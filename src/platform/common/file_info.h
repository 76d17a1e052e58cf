// Questions about files and folders that the standard library cannot answer
// portably: local modification time, writability, the real path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vm {

struct LocalTime {
    int year = 0;  // years since 1900
    int month = 0;  // 1 to 12
    int day = 0, hour = 0, minute = 0;
};

// Sets the file's modification time to a local time (seconds 0); false
// when the file is missing or the time cannot be set.
bool setFileModifiedLocal(const std::string& path, const LocalTime& time);

// The file's modification time in the local time zone; nullopt when missing.
std::optional<LocalTime> fileModifiedLocal(const std::string& path);

// Whether new files can be created in this existing folder (a read-only
// mount or missing permission says no).
bool folderWritable(const std::string& path);

// The absolute path with links resolved; the path itself when that fails.
std::string realPath(const std::string& path);

// FNV-1a of a path: stable across builds and runs, unlike std::hash.
uint64_t stablePathHash(const std::string& path);

}  // namespace vm

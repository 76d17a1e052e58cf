/*
 * Wraps POSIX stat, localtime_r/mktime, utimensat, access and realpath to answer the questions in
 * file_info.h, and adds a byte-wise FNV-1a path hash.
 */
#include "platform/common/file_info.h"

#include <limits.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace vm {

std::optional<LocalTime> fileModifiedLocal(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    std::tm tm{};
    time_t t = st.st_mtime;
    if (!::localtime_r(&t, &tm)) return std::nullopt;
    // tm_year already counts years since 1900, like LocalTime.year. Only the month moves from
    // 0-based to 1-based.
    return LocalTime{tm.tm_year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

bool setFileModifiedLocal(const std::string& path, const LocalTime& time) {
    std::tm tm{};
    tm.tm_year = time.year;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    // A value of -1 lets mktime decide whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    const time_t t = ::mktime(&tm);
    if (t == static_cast<time_t>(-1)) return false;
    // Both the access time and the modification time become t, with 0 nanoseconds.
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool folderWritable(const std::string& path) {
    struct stat st;
    // Creating an entry in a folder needs both write and search permission on it.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

uint64_t stablePathHash(const std::string& path) {
    // These are the 64-bit FNV-1a offset basis and prime. An empty path hashes to the basis
    // itself.
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : path) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace vm

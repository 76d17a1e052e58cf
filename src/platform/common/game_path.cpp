/*
 * Maps a script's file name onto a host path one part at a time, starting from the game root, or
 * from "/" when the name begins with a separator. splitPath breaks the name on either slash.
 * matchEntry then resolves each part inside the folder reached so far: first an exact UTF-8 name,
 * then the raw bytes, then a case-insensitive scan of the folder. findGameFile gives up at the
 * first part with no match, while gamePathForWrite appends that part's converted spelling and
 * carries on.
 */
#include "platform/common/game_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/common/ascii.h"
#include "platform/common/sjis.h"

namespace vm {

namespace {

// Empty and "." parts are dropped and ".." is kept for the callers, so "a\\.\\b//c" gives {"a",
// "b", "c"}.
std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty() && current != ".") parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part has no separator after it to flush it.
    if (!current.empty() && current != ".") parts.push_back(current);
    return parts;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` that matches `name` (exact first, then ignoring case),
// trying the name both as UTF-8 and as the script's raw bytes.
std::optional<std::string> matchEntry(const std::string& dir, const std::string& sjisName) {
    std::string utf8Name = sjisToUtf8(sjisName);
    // An empty folder stays empty so the lookup is relative to the working directory, and a folder
    // ending in "/" is not given a second one.
    std::string joined = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    if (exists(joined + utf8Name)) return joined + utf8Name;
    // The raw bytes are tried only when conversion changed the name; for an ASCII name both
    // spellings are the same string.
    if (utf8Name != sjisName && exists(joined + sjisName)) return joined + sjisName;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(d)) {
        std::string_view entryName(entry->d_name);
        // Only ASCII case is ignored, and the first entry in readdir order wins when several
        // differ only by case.
        if (equalsIgnoreAsciiCase(entryName, utf8Name) || equalsIgnoreAsciiCase(entryName, sjisName)) {
            found = joined + std::string(entryName);
            break;
        }
    }
    ::closedir(d);
    return found;
}

}  // namespace

std::optional<std::string> findGameFile(const std::string& root, std::string_view scriptPath) {
    if (scriptPath.empty()) return std::nullopt;
    bool absolute = scriptPath[0] == '/' || scriptPath[0] == '\\';
    std::string current = absolute ? "/" : root;
    for (const std::string& part : splitPath(scriptPath)) {
        if (part == "..") {
            // ".." is not matched against entries but appended so the host resolves it: root
            // "game" with "..\\x" looks up "x" in "game/..".
            current += current.empty() || current.back() == '/' ? ".." : "/..";
            continue;
        }
        auto next = matchEntry(current, part);
        if (!next) return std::nullopt;
        current = *next;
    }
    // Needed when no part was looked up, such as a name of only separators, or when the path ends
    // in "..".
    if (!exists(current)) return std::nullopt;
    return current;
}

std::string gamePathForWrite(const std::string& root, std::string_view scriptPath) {
    bool absolute = !scriptPath.empty() && (scriptPath[0] == '/' || scriptPath[0] == '\\');
    std::string current = absolute ? "/" : root;
    for (const std::string& part : splitPath(scriptPath)) {
        // ".." and any part without a match are appended in the script's spelling; after one
        // missing folder, opendir fails for each later part, so those are appended too.
        auto next = part == ".." ? std::nullopt : matchEntry(current, part);
        if (next) {
            current = *next;
        } else {
            if (!current.empty() && current.back() != '/') current += '/';
            current += sjisToUtf8(part);
        }
    }
    return current;
}

bool gameFileExists(const std::string& root, std::string_view scriptPath) {
    return findGameFile(root, scriptPath).has_value();
}

bool isReadableFolder(const std::string& path) {
    struct stat st;
    // Execute permission is required as well as read, since entering a folder needs it.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

}  // namespace vm

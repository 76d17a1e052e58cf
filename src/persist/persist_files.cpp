/*
 * Decides where persistent files are found and written. The primary folder is the game folder, or
 * savedir inside it. The fallback sits under the user data folder, is named after the game folder
 * plus a hash of its real path, and has savedir appended. Lookups try the fallback first by exact
 * name, then the primary folder through findGameFile. Writes go to an existing fallback, else to a
 * writable primary folder, else to a newly created fallback.
 */
#include "persist/persist_files.h"

#include <cstdio>
#include <filesystem>

#include "engine.h"
#include "platform/common/file_read.h"
#include "platform/common/file_write.h"
#include "platform/common/game_path.h"
#include "platform/common/sjis.h"
#include "platform/common/user_dirs.h"

namespace vm {

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The save folder as the game names it: the game folder or `savedir` in it.
std::string primaryFolder(const Engine& e) {
    const std::string& dir = e.persist.saveFolder;
    // An empty savedir means the game folder itself. A folder that findGameFile finds is used
    // before gamePathForWrite builds a new path.
    if (dir.empty()) return e.gameDir;
    if (auto found = findGameFile(e.gameDir, dir)) return *found;
    return gamePathForWrite(e.gameDir, dir);
}

std::string relativeSaveFolder(const Engine& e) {
    // Turns savedir into a path below the fallback: Shift JIS to UTF-8, backslashes to slashes and
    // leading slashes removed, so \save\data gives save/data.
    std::string dir = sjisToUtf8(e.persist.saveFolder);
    for (char& c : dir)
        if (c == '\\') c = '/';
    while (!dir.empty() && dir.front() == '/') dir.erase(dir.begin());
    return dir;
}

// The folder new files go to, created when missing; empty when none works.
std::string writableFolder(const Engine& e) {
    std::error_code ec;
    const std::string fallback = fallbackSaveFolder(e);
    // Once the fallback exists, all writes go there even when the primary folder is writable.
    if (!fallback.empty() && isFolder(fallback)) return fallback;
    const std::string primary = primaryFolder(e);
    // Errors are ignored here, and folderWritable decides.
    fs::create_directories(primary, ec);
    if (folderWritable(primary)) return primary;
    if (fallback.empty()) return {};
    fs::create_directories(fallback, ec);
    return folderWritable(fallback) ? fallback : std::string();
}

}  // namespace

std::string fallbackGameFolder(const Engine& e) {
    const std::string base = userDataDir();
    if (base.empty()) return {};
    const std::string real = realPath(e.gameDir);
    char hash[12];
    // Eight hex digits from the hash's low 32 bits, which with the terminator fit the 12-byte
    // buffer. A game in /games/foo gives base/foo- followed by those digits.
    std::snprintf(hash, sizeof hash, "%08llx", static_cast<unsigned long long>(stablePathHash(real) & 0xFFFFFFFFu));
    return base + "/" + fs::path(real).filename().string() + "-" + hash;
}

std::string fallbackSaveFolder(const Engine& e) {
    const std::string folder = fallbackGameFolder(e);
    if (folder.empty()) return {};
    const std::string sub = relativeSaveFolder(e);
    return sub.empty() ? folder : folder + "/" + sub;
}

std::optional<std::string> findPersistFile(const Engine& e, std::string_view name) {
    const std::string fallback = fallbackSaveFolder(e);
    if (!fallback.empty()) {
        std::error_code ec;
        std::string path = fallback + "/" + std::string(name);
        if (fs::exists(path, ec)) return path;
    }
    return findGameFile(primaryFolder(e), name);
}

std::optional<std::string> readPersistFile(const Engine& e, std::string_view name, size_t maxBytes) {
    auto path = findPersistFile(e, name);
    if (!path) return std::nullopt;
    return readFileCapped(*path, maxBytes);
}

std::string persistWritePath(const Engine& e, std::string_view name) {
    const std::string folder = writableFolder(e);
    if (folder.empty()) return {};
    // An existing "SAVE1.DAT" is replaced rather than joined by "save1.dat".
    return gamePathForWrite(folder, name);
}

bool writePersistFile(const Engine& e, std::string_view name, std::string_view bytes) {
    const std::string path = persistWritePath(e, name);
    if (path.empty() || !replaceFile(path, bytes)) return false;
    // Slot lists show when a file was saved: the game's clock says when, so a
    // headless run with a fixed start time shows the same times every run.
    const WallClock now = e.platform.wallClock();
    setFileModifiedLocal(path, LocalTime{now.year - 1900, now.month, now.day, now.hour, now.minute});
    return true;
}

void removePersistFile(const Engine& e, std::string_view name) {
    std::error_code ec;
    // Removes the fallback copy and then the primary one, looking again after each removal. A
    // failed removal stops the loop so it cannot repeat forever.
    while (auto path = findPersistFile(e, name))
        if (!fs::remove(*path, ec)) break;
}

std::optional<LocalTime> persistFileTime(const Engine& e, std::string_view name) {
    auto path = findPersistFile(e, name);
    if (!path) return std::nullopt;
    return fileModifiedLocal(*path);
}

}  // namespace vm

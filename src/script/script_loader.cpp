// Finding and reading the script files into one image, and the header line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/common/game_path.h"
#include "script/script_store.h"

namespace vm {

namespace {

constexpr unsigned char kZatKey = 0x3C;
constexpr unsigned char kDatKey = 0x5A;

// Larger script files are refused rather than read into memory.
constexpr size_t kMaxScriptFile = size_t(64) << 20;

// Appends the bytes of a script file to the image, read straight into
// place; false when it is no regular file, cannot be read or is larger than
// kMaxScriptFile. A file that shrinks meanwhile gives what was there.
bool appendFile(std::vector<char>& image, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxScriptFile) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const size_t start = image.size();
    image.resize(start + static_cast<size_t>(size));
    const size_t got = std::fread(image.data() + start, 1, static_cast<size_t>(size), file);
    std::fclose(file);
    image.resize(start + got);
    return true;
}

// The text-mode read of Windows, where scripts are written, applied in place
// to the image from `start` on: CR LF becomes LF, and a byte 0x1A ends the file.
void toTextMode(std::vector<char>& image, size_t start) {
    char* data = image.data() + start;
    size_t end = image.size() - start;
    if (const void* eof = std::memchr(data, 0x1A, end)) end = static_cast<size_t>(static_cast<const char*>(eof) - data);
    size_t kept = 0, from = 0;  // bytes kept so far; the next byte to look at
    while (from < end) {
        const void* cr = std::memchr(data + from, '\r', end - from);
        const size_t at = cr ? static_cast<size_t>(static_cast<const char*>(cr) - data) : end;
        const bool dropped = cr && at + 1 < end && data[at + 1] == '\n';
        const size_t upTo = cr && !dropped ? at + 1 : at;
        if (kept != from) std::memmove(data + kept, data + from, upTo - from);
        kept += upTo - from;
        from = cr ? at + 1 : end;
    }
    image.resize(start + kept);
}

std::optional<std::string> numberedFile(const std::string& gameDir, int i, bool twoDigits) {
    char name[16];
    std::snprintf(name, sizeof name, twoDigits ? "0%d.txt" : "%d.txt", i);
    return findGameFile(gameDir, name);
}

void loadSingleFile(ScriptStore& store, const std::string& path, unsigned char key) {
    store.image.clear();
    if (appendFile(store.image, path)) {
        for (char& c : store.image) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
        store.image.push_back('\n');
    }
    store.image.push_back('\0');
}

void loadNumberedFiles(ScriptStore& store, const std::string& gameDir) {
    store.numbered = true;
    store.image.clear();
    for (int i = 0; i < 100; ++i) {
        auto path = numberedFile(gameDir, i, false);
        if (!path && i < 10) path = numberedFile(gameDir, i, true);
        const size_t start = store.image.size();
        if (path && appendFile(store.image, *path)) toTextMode(store.image, start);
        store.fileEnd[i] = static_cast<int32_t>(store.image.size());
        store.image.push_back('\n');
    }
    store.image.push_back('\0');
}

bool startsWith(const ScriptStore& store, const char* prefix) {
    size_t n = std::strlen(prefix);
    return static_cast<size_t>(store.length()) >= n && std::memcmp(store.data(), prefix, n) == 0;
}

void resetStore(ScriptStore& store) {
    store.image.assign(1, '\0');
    store.fileEnd.fill(0);
    store.fileEnd[99] = ScriptStore::kUnusedFileEnd;
    store.numbered = false;
    store.singleFile.clear();
    clearLabels(store);
    store.screenWidth = 640;
    store.screenHeight = 480;
    store.globalBorder = 200;
}

}  // namespace

void applyHeader(ScriptStore& store) {
    store.screenWidth = 640;
    store.screenHeight = 480;
    store.globalBorder = 200;
    bool mode = true;
    if (startsWith(store, ";mode800")) {
        store.screenWidth = 800, store.screenHeight = 600;
    } else if (startsWith(store, ";mode400")) {
        store.screenWidth = 400, store.screenHeight = 300;
    } else if (startsWith(store, ";mode320")) {
        store.screenWidth = 320, store.screenHeight = 240;
    } else {
        mode = false;
    }
    // atoi stops at the first non-digit, and the image always ends in NUL.
    if (startsWith(store, ";value")) {
        store.globalBorder = std::atoi(store.data() + 6);
    } else if (mode && store.length() >= 14 && std::memcmp(store.data() + 8, ",value", 6) == 0) {
        store.globalBorder = std::atoi(store.data() + 14);
    }
}

void loadScript(ScriptStore& store, const std::string& gameDir) {
    resetStore(store);
    bool haveZero = numberedFile(gameDir, 0, false) || numberedFile(gameDir, 0, true);
    std::optional<std::string> single;
    unsigned char key = 0;
    if (!haveZero) {
        if ((single = findGameFile(gameDir, "ketrano.zat"))) {
            key = kZatKey;
        } else if ((single = findGameFile(gameDir, "ketrano.dat"))) {
            key = kDatKey;
        }
    }
    if (single) {
        store.singleFile = key == kZatKey ? "ketrano.zat" : "ketrano.dat";
        loadSingleFile(store, *single, key);
    } else {
        loadNumberedFiles(store, gameDir);
    }
    applyHeader(store);
}

void setScriptText(ScriptStore& store, std::string_view text) {
    resetStore(store);
    store.numbered = true;
    store.image.clear();
    store.image.assign(text.begin(), text.end());
    toTextMode(store.image, 0);
    for (int i = 0; i < 100; ++i) {
        store.fileEnd[i] = static_cast<int32_t>(store.image.size());
        store.image.push_back('\n');
    }
    store.image.push_back('\0');
    applyHeader(store);
}

std::string scriptFileName(const std::string& gameDir, int file) {
    char name[16];
    std::snprintf(name, sizeof name, "%d.txt", file);
    if (gameFileExists(gameDir, name)) return name;
    std::snprintf(name, sizeof name, "0%d.txt", file);
    return name;
}

}  // namespace vm

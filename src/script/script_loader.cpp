// Finding and reading the script files into one image, and the header line.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/file_read.h"
#include "platform/common/game_path.h"
#include "script/script_store.h"

namespace vm {

namespace {

constexpr unsigned char kZatKey = 0x3C;
constexpr unsigned char kDatKey = 0x5A;

// Larger script files are refused rather than read into memory.
constexpr size_t kMaxScriptFile = size_t(64) << 20;

// The text-mode read of the original platform: CR LF becomes LF, and a
// byte 0x1A ends the file.
void appendTextMode(std::vector<char>& image, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == 0x1A) break;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        image.push_back(c);
    }
}

std::optional<std::string> numberedFile(const std::string& gameDir, int i, bool twoDigits) {
    char name[16];
    std::snprintf(name, sizeof name, twoDigits ? "0%d.txt" : "%d.txt", i);
    return findGameFile(gameDir, name);
}

void loadSingleFile(ScriptStore& store, const std::string& path, unsigned char key) {
    std::optional<std::string> bytes = readFileCapped(path, kMaxScriptFile);
    store.image.clear();
    if (bytes) {
        store.image.reserve(bytes->size() + 2);
        for (char c : *bytes) store.image.push_back(static_cast<char>(static_cast<unsigned char>(c) ^ key));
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
        if (path) {
            if (std::optional<std::string> bytes = readFileCapped(*path, kMaxScriptFile))
                appendTextMode(store.image, *bytes);
        }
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
    store.labels.clear();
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
    appendTextMode(store.image, std::string(text));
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

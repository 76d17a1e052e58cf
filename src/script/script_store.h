// The whole script as one byte buffer, its header settings, the label table
// and the translation of a position into a file name and line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vm {

using ScriptPos = int32_t;

struct Label {
    ScriptPos pos = 0;
    std::string name;  // lower case, without '*'
};

// Hashes std::string and std::string_view alike, so a lookup by view makes no copy.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct ScriptLocation {
    int file = 0;  // number of the script file
    int line = 1;  // 1-based line in that file
};

struct ScriptStore {
    static constexpr int kMaxLabels = 10000;
    static constexpr int32_t kUnusedFileEnd = 0xFFFFFF;

    // The concatenated script followed by one NUL; writable (the text reader
    // rewrites full-width brackets in place).
    std::vector<char> image{'\0'};
    std::array<int32_t, 100> fileEnd{};
    bool numbered = false;
    std::string singleFile;  // "ketrano.zat" or "ketrano.dat" when the script is one scrambled file
    std::vector<Label> labels;  // in script order
    // Lower-case name -> index into labels; kept by addLabel and clearLabels.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> labelIndex;
    int screenWidth = 640, screenHeight = 480;
    int globalBorder = 200;

    int32_t length() const { return static_cast<int32_t>(image.size()) - 1; }
    const char* data() const { return image.data(); }
    char* data() { return image.data(); }
    // Byte at a position; NUL outside the image.
    unsigned char at(ScriptPos p) const {
        return (p >= 0 && p < static_cast<int32_t>(image.size())) ? static_cast<unsigned char>(image[p]) : 0;
    }
};

// Loads the script of the game folder (numbered files or a scrambled single
// file) and applies the header line. Never fails: a missing script gives an
// image of line feeds, which fails later on the missing "define" label.
void loadScript(ScriptStore& store, const std::string& gameDir);

// Sets the image from plain bytes as the numbered-files form would (one file
// 0.txt), and applies the header. For tests and tools.
void setScriptText(ScriptStore& store, std::string_view text);

// The header line: screen size and global border.
void applyHeader(ScriptStore& store);

// Index of the label with this lower-case name, or -1.
int findLabel(const ScriptStore& store, std::string_view lowerName);
// Appends a label whose name is not yet in the table.
void addLabel(ScriptStore& store, Label label);
void clearLabels(ScriptStore& store);

// File and line of a position.
ScriptLocation locate(const ScriptStore& store, ScriptPos pos);

// locate() for many positions in increasing order, in one walk of the image.
class LocationWalker {
public:
    explicit LocationWalker(const ScriptStore& store) : store_(store) {}
    ScriptLocation advanceTo(ScriptPos pos);
    int lineFeedsBefore() const { return count_; }  // line feeds before the last position

private:
    const ScriptStore& store_;
    ScriptPos j_ = 0;
    int file_ = 0, count_ = 0, base_ = 0;
};

// "%d.txt", or "0%d.txt" when only that file exists in the game folder.
std::string scriptFileName(const std::string& gameDir, int file);

}  // namespace vm

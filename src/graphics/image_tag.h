// Image tags: the strings by which scripts name pictures with their options,
// such as ":l/3,160,2;cursor0.bmp" or "<b128>:a;bg\sky.bmp". Parsing needs
// no engine; loadImage() applies the result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/surface.h"

namespace vm {

// A ":s" tag: text drawn once per colour, one cell per colour.
struct TextSpriteSpec {
    bool sized = false;  // "/" w "," h "," p ["," style] ";" was given
    int charWidth = 0, charHeight = 0, spacing = 0;  // pitch = charWidth + spacing
    std::optional<int> style;                        // default: the window's text style
    std::vector<uint32_t> colours;                   // 0xRRGGBB, 1 to 11
    std::string text;                                // the text, unless stringVar >= 0
    int stringVar = -1;                              // "$n": the text of string variable n
};

struct ImageTag {
    enum class Kind { File, Blank, TextSprite };
    static constexpr int kMaxTextColours = 11;

    Kind kind = Kind::File;
    std::optional<int> brightness;              // "<b n>": 255 = unchanged
    std::optional<std::array<int, 3>> rgb;      // "<rgb r,g,b>": red, green, blue factors
    std::optional<TransMode> mode;              // none: the default transparency mode
    std::optional<uint32_t> keyColour;          // ":#rrggbb"
    std::optional<int> keyIndex;                // ":!n"
    std::string maskFile;                       // ":m name": merged in as the mask half
    bool hasCells = false;                      // "/" count "," timing "," animMode
    int cellCount = 1;
    int cellInterval = 0;                       // -1 with per-cell times
    std::vector<int> cellTimes;
    int animMode = 0;
    TextSpriteSpec text;
    std::string fileName;
};

enum class TagError {
    None,
    Syntax,                  // "タグの指定がおかしいです。"
    BadColour,               // a "#" not followed by six hexadecimal digits
    TextSpriteWithoutColour  // ":s" not followed by "#rrggbb"
};

TagError parseImageTag(std::string_view tag, ImageTag& out);

}  // namespace vm

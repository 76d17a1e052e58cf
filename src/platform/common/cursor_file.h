// Mouse cursor files (.cur, .ico, and the first frame of an animated .ani)
// decoded to straight ARGB pixels with the hot spot. Damaged files are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vm {

struct CursorImage {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<uint32_t> argb;  // rows top-down, 0xAARRGGBB
};

std::optional<CursorImage> decodeCursorFile(const std::vector<uint8_t>& bytes);
// The same from a file (at most 1 MB).
std::optional<CursorImage> loadCursorFile(const std::string& path);

}  // namespace vm

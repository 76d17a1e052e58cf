// Building small pictures from lists of 0xRRGGBB colours and reading them back.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/surface.h"

namespace vm::test {

// A 24-bit picture; `rgb` lists the pixels row by row from the top.
Surface picture24(int width, int height, const std::vector<uint32_t>& rgb);
// An 8-bit picture with the given palette (0xRRGGBB entries) and indices.
Surface picture8(int width, int height, const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices);
// A 24-bit picture of one colour.
Surface filled24(int width, int height, uint32_t rgb);

uint32_t pixelAt(const Surface& s, int x, int y);
// Every pixel, row by row from the top.
std::vector<uint32_t> pixelsOf(const Surface& s);

}  // namespace vm::test

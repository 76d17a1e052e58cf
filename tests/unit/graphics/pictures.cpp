/*
 * Builds small test surfaces from lists of 0xRRGGBB colours and reads their pixels back as the
 * same values. Each 24-bit pixel is three bytes in blue, green, red order, and putRgb and pixelAt
 * are inverses of each other. An 8-bit picture keeps one index byte per pixel and its colours in a
 * palette of four-byte entries.
 */
#include "pictures.h"

namespace vm::test {

namespace {
void putRgb(uint8_t* p, uint32_t rgb) {
    // The low byte goes first, so 0x1F140A is stored as 0A 14 1F, which is B, G, R.
    p[0] = rgb & 0xFF;
    p[1] = (rgb >> 8) & 0xFF;
    p[2] = (rgb >> 16) & 0xFF;
}
}  // namespace

Surface picture24(int width, int height, const std::vector<uint32_t>& rgb) {
    Surface s;
    s.createBlank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) putRgb(s.image.row(y) + 3 * x, rgb.at(size_t(y) * width + x));
    return s;
}

Surface picture8(int width, int height, const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices) {
    Surface s;
    s.createBlank(width, height, 8);
    // Entry i starts at byte 4 * i; only its first three bytes are written.
    for (size_t i = 0; i < palette.size(); ++i) putRgb(s.image.palette.data() + 4 * i, palette[i]);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.image.row(y)[x] = indices.at(size_t(y) * width + x);
    return s;
}

Surface filled24(int width, int height, uint32_t rgb) {
    Surface s;
    s.createBlank(width, height);
    s.fill(0, 0, width, height, rgb);
    return s;
}

uint32_t pixelAt(const Surface& s, int x, int y) {
    const uint8_t* p = s.image.row(y) + 3 * x;
    // p[2] is widened before the 16-bit shift, and the three bytes are put back into 0xRRGGBB
    // order.
    return p[0] | p[1] << 8 | uint32_t(p[2]) << 16;
}

std::vector<uint32_t> pixelsOf(const Surface& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s.image.height; ++y)
        for (int x = 0; x < s.image.width; ++x) out.push_back(pixelAt(s, x, y));
    return out;
}

}  // namespace vm::test

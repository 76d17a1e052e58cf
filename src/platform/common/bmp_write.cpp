/*
 * Builds a BMP file in memory: a 14-byte file header, a 40-byte info header, the colour table,
 * then the pixel rows copied as given, with every integer little-endian.
 */
#include "platform/common/bmp_write.h"

namespace vm {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> encodeBmp(const BmpLayout& p) {
    // A zero or negative size, or no pixel pointer, gives an empty result.
    if (p.width <= 0 || p.height <= 0 || !p.bits) return {};
    const uint32_t imageBytes = static_cast<uint32_t>(p.stride) * static_cast<uint32_t>(p.height);
    // Pixels start after both headers and the palette. An 8-bit 640×480 picture with a 256-entry
    // table gives 54 + 1024 = 1078, and a file size of 1078 + 307,200 = 308,278.
    const uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + static_cast<uint32_t>(p.palette.size());
    std::vector<uint8_t> out;
    out.reserve(offBits + imageBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, offBits + imageBytes);
    put32(out, 0);  // the two reserved words
    put32(out, offBits);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<uint32_t>(p.width));
    put32(out, static_cast<uint32_t>(p.height));
    put16(out, 1);  // planes
    put16(out, static_cast<uint32_t>(p.bitCount));
    put32(out, 0);  // uncompressed
    put32(out, p.statesImageSize ? imageBytes : 0);
    put32(out, static_cast<uint32_t>(p.xPelsPerMeter));
    put32(out, static_cast<uint32_t>(p.yPelsPerMeter));
    put32(out, p.clrUsed);
    put32(out, 0);  // important colours: all
    out.insert(out.end(), p.palette.begin(), p.palette.end());
    out.insert(out.end(), p.bits, p.bits + imageBytes);
    return out;
}

}  // namespace vm

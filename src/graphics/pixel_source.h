// Reading source pixels for the draws: colour bytes and the value compared
// with the transparent key, for 24-bit and 8-bit paletted pictures alike.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/surface.h"

namespace vm {

// A 24-bit pixel packed as its key: B | G << 8 | R << 16.
inline uint32_t packedBgr(const uint8_t* p) { return p[0] | p[1] << 8 | static_cast<uint32_t>(p[2]) << 16; }

template <int Bits>
struct SourceRow {
    const uint8_t* row;
    const uint8_t* palette;

    const uint8_t* colour(int col) const {
        if constexpr (Bits == 24) return row + 3 * col;
        else return palette + 4 * row[col];
    }
    // The value a transparent key is compared with: packed colour or index.
    uint32_t key(int col) const {
        if constexpr (Bits == 24) return packedBgr(row + 3 * col);
        else return row[col];
    }
};

template <int Bits>
SourceRow<Bits> sourceRow(const DibImage& img, int y) {
    return {img.row(y), img.palette.data()};
}

// Source depths the draws handle: 24, 8, or 0 for none.
inline int drawableDepth(const DibImage& img) {
    if (img.bitCount == 24 && img.paletteCount == 0) return 24;
    if (img.bitCount == 8 && img.paletteCount == 256) return 8;
    return 0;
}

// Brings the cell index into 0..cellCount-1 (kept in the surface).
inline void clampCell(Surface& s) {
    if (s.cell >= s.cellCount) s.cell = s.cellCount - 1;
    if (s.cell < 0) s.cell = 0;
}

// The transparent key of a keyed mode, taking the corner pixels from source
// columns leftCol and rightCol of the top row; nullopt for modes copy and alpha.
inline std::optional<uint32_t> transparentKey(const Surface& s, int leftCol, int rightCol) {
    const DibImage& img = s.image;
    const bool paletted = img.bitCount == 8;
    switch (s.mode) {
    case TransMode::leftTop:
    case TransMode::rightTop: {
        const int col = s.mode == TransMode::leftTop ? leftCol : rightCol;
        return paletted ? sourceRow<8>(img, 0).key(col) : sourceRow<24>(img, 0).key(col);
    }
    case TransMode::key:
        if (paletted) return static_cast<uint32_t>(s.keyIndex);
        return (s.keyBlue & 0xFF) | (s.keyGreen & 0xFF) << 8 | static_cast<uint32_t>(s.keyRed & 0xFF) << 16;
    default: return std::nullopt;
    }
}

}  // namespace vm

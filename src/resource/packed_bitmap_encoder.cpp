// The packer's side of the packed bitmap: each group of four deltas takes
// the narrowest width that holds all of them.
#include <array>

#include "resource/bit_writer.h"
#include "resource/packed_bitmap.h"
#include "resource/serpentine_walk.h"

namespace vm {

namespace {

// Whether a signed delta fits in `width` bits: the codes of w bits reach
// from -(2^(w-1) - 1) to +2^(w-1).
bool deltaFits(int delta, int width) {
    int top = 1 << (width - 1);
    return delta >= -(top - 1) && delta <= top;
}

int groupWidth(const std::array<int, 4>& deltas) {
    bool allZero = true;
    for (int d : deltas) allZero = allZero && d == 0;
    if (allZero) return 0;
    for (int width = 1; width < 8; ++width) {
        bool fits = true;
        for (int d : deltas) fits = fits && deltaFits(d, width);
        if (fits) return width;
    }
    return 8;
}

void putGroupWidth(BitWriter& out, int width) {
    if (width == 0) {
        out.put(0, 3);
    } else if (width <= 2) {
        out.put(7, 3);
        out.put(static_cast<uint32_t>(width - 1), 1);
    } else {
        out.put(static_cast<uint32_t>(width - 2), 3);
    }
}

uint32_t deltaCode(int delta) { return delta > 0 ? static_cast<uint32_t>(2 * delta - 1) : static_cast<uint32_t>(-2 * delta); }

void encodeChannel(BitWriter& out, const Bitmap24& picture, int channel) {
    uint8_t v = picture.row(0)[channel];
    out.put(v, 8);
    SerpentineWalk walk{picture.width, picture.height};
    while (!walk.done()) {
        // Positions outside the picture repeat the last value: a zero delta.
        std::array<uint8_t, 4> values;
        std::array<int, 4> deltas;
        uint8_t previous = v;
        for (int i = 0; i < 4; ++i) {
            values[i] = walk.inside() ? picture.row(walk.row)[walk.column * 3 + channel] : previous;
            deltas[i] = static_cast<int8_t>(static_cast<uint8_t>(values[i] - previous));
            previous = values[i];
            walk.advance();
        }
        int width = groupWidth(deltas);
        putGroupWidth(out, width);
        for (int i = 0; i < 4; ++i) {
            if (width == 8) out.put(values[i], 8);
            else if (width > 0) out.put(deltaCode(deltas[i]), width);
        }
        v = previous;
    }
}

}  // namespace

std::vector<uint8_t> encodePackedBitmap(const Bitmap24& picture) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF || picture.height > 0xFFFF) return {};
    if (static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height) > kMaxPackedPixels) return {};
    BitWriter out;
    out.put(static_cast<uint32_t>(picture.width), 16);
    out.put(static_cast<uint32_t>(picture.height), 16);
    for (int channel = 0; channel < 3; ++channel) encodeChannel(out, picture, channel);
    return out.finish();
}

}  // namespace vm

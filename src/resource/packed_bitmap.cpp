#include "resource/packed_bitmap.h"

#include "resource/serpentine_walk.h"

namespace vm {

namespace {

// Most significant bit first; past the end of the data every bit reads as 1.
class FillingBitReader {
public:
    FillingBitReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    uint32_t read(int bits) {
        if (have_ < bits) refill();
        have_ -= bits;
        return static_cast<uint32_t>(acc_ >> have_) & ((1u << bits) - 1);
    }

private:
    void refill() {
        while (have_ <= 56) {
            acc_ = (acc_ << 8) | (p_ < end_ ? *p_++ : 0xFFu);
            have_ += 8;
        }
    }

    const uint8_t* p_;
    const uint8_t* end_;
    uint64_t acc_ = 0;
    int have_ = 0;
};

// Bits per value in a group of four, from the 3-bit code (and one more bit
// for code 7).
int readGroupWidth(FillingBitReader& bits) {
    uint32_t code = bits.read(3);
    if (code == 0) return 0;
    if (code < 7) return static_cast<int>(code) + 2;
    return static_cast<int>(bits.read(1)) + 1;
}

// m = 0, 1, 2, 3, 4 ... stands for 0, +1, -1, +2, -2 ...
uint8_t applyDelta(uint8_t v, uint32_t m) {
    return static_cast<uint8_t>((m & 1) ? v + (m + 1) / 2 : v - m / 2);
}

void decodeChannel(FillingBitReader& bits, Bitmap24& out, int channel) {
    uint8_t v = static_cast<uint8_t>(bits.read(8));
    out.row(0)[channel] = v;
    SerpentineWalk walk{out.width, out.height};
    while (!walk.done()) {
        int width = readGroupWidth(bits);
        for (int i = 0; i < 4; ++i) {
            if (width == 8) {
                v = static_cast<uint8_t>(bits.read(8));
            } else if (width > 0) {
                v = applyDelta(v, bits.read(width));
            }
            if (walk.inside()) out.row(walk.row)[walk.column * 3 + channel] = v;
            walk.advance();
        }
    }
}

}  // namespace

Bitmap24 Bitmap24::blank(int width, int height) {
    Bitmap24 b;
    b.width = width;
    b.height = height;
    b.stride = strideFor(width);
    b.pixels.assign(static_cast<size_t>(b.stride) * static_cast<size_t>(height), 0);
    return b;
}

bool decodePackedBitmap(const uint8_t* data, size_t size, Bitmap24& out) {
    out = Bitmap24{};
    if (data == nullptr || size < 4) return false;
    FillingBitReader bits(data, size);
    int width = static_cast<int>(bits.read(16));
    int height = static_cast<int>(bits.read(16));
    if (width == 0 || height == 0) return false;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPackedPixels) return false;
    out = Bitmap24::blank(width, height);
    for (int channel = 0; channel < 3; ++channel) decodeChannel(bits, out, channel);
    return true;
}

}  // namespace vm

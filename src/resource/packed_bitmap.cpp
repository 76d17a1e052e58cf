#include "resource/packed_bitmap.h"

#include <array>

#include "resource/bit_refill.h"

namespace vm {

namespace {

// Most significant bit first; past the end of the data every bit reads as 1.
// The pending bits sit at the top of `acc_`; a refill tops them up to at
// least 57, enough for one whole group (at most 4 + 4 × 8 bits).
class FillingBitReader {
public:
    FillingBitReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    void ensureGroup() {
        if (have_ < 36) refill();
    }
    uint32_t peek(int bits) const { return static_cast<uint32_t>(acc_ >> (64 - bits)); }
    void skip(int bits) {
        acc_ <<= bits;
        have_ -= bits;
    }
    uint32_t read(int bits) {
        ensureGroup();
        uint32_t v = peek(bits);
        skip(bits);
        return v;
    }

private:
    void refill() {
        if (end_ - p_ >= 8) {
            const int bytes = refillWholeBytes(acc_, have_, p_);
            p_ += bytes;
            have_ += 8 * bytes;
            return;
        }
        while (have_ <= 56) {
            acc_ |= uint64_t{p_ < end_ ? *p_++ : 0xFFu} << (56 - have_);
            have_ += 8;
        }
    }

    const uint8_t* p_;
    const uint8_t* end_;
    uint64_t acc_ = 0;
    int have_ = 0;
};

// The group header from its first four bits: codes 0..6 take three bits
// (width 0, or code + 2), code 7 takes a fourth that gives width 1 or 2.
struct GroupCode {
    uint8_t width, bits;
};
constexpr std::array<GroupCode, 16> kGroupCodes = [] {
    std::array<GroupCode, 16> t{};
    for (int i = 0; i < 16; ++i) {
        int code = i >> 1;
        t[i] = code == 0 ? GroupCode{0, 3} : code < 7 ? GroupCode{uint8_t(code + 2), 3} : GroupCode{uint8_t((i & 1) + 1), 4};
    }
    return t;
}();

// m = 0, 1, 2, 3, 4 ... stands for 0, +1, -1, +2, -2 ... (modulo 256).
constexpr std::array<uint8_t, 256> kDeltas = [] {
    std::array<uint8_t, 256> t{};
    for (int m = 0; m < 256; ++m) t[m] = static_cast<uint8_t>((m & 1) ? (m + 1) / 2 : -(m / 2));
    return t;
}();

// Four values of W bits each from `four`, first value in the highest bits.
template <int W>
uint8_t decodeFour(uint32_t four, uint8_t v, uint8_t* out) {
    constexpr uint32_t kMask = (1u << W) - 1;
    for (int k = 0; k < 4; ++k) {
        const uint32_t m = (four >> ((3 - k) * W)) & kMask;
        v = W == 8 ? static_cast<uint8_t>(m) : static_cast<uint8_t>(v + kDeltas[m]);
        out[k] = v;
    }
    return v;
}

// Decodes `count` values (a multiple of four) in walk order into `out`.
void decodeValues(FillingBitReader& bits, uint8_t v, uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; i += 4) {
        bits.ensureGroup();
        GroupCode g = kGroupCodes[bits.peek(4)];
        bits.skip(g.bits);
        const int w = g.width;
        if (w == 0) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = v;
            continue;
        }
        const uint32_t four = bits.peek(4 * w);
        bits.skip(4 * w);
        switch (w) {
        case 1: v = decodeFour<1>(four, v, out + i); break;
        case 2: v = decodeFour<2>(four, v, out + i); break;
        case 3: v = decodeFour<3>(four, v, out + i); break;
        case 4: v = decodeFour<4>(four, v, out + i); break;
        case 5: v = decodeFour<5>(four, v, out + i); break;
        case 6: v = decodeFour<6>(four, v, out + i); break;
        case 7: v = decodeFour<7>(four, v, out + i); break;
        default: v = decodeFour<8>(four, v, out + i); break;
        }
    }
}

// Values along the serpentine walk (see serpentine_walk.h), then into the
// rows: even rows left to right, odd rows right to left. walk[k] is the
// value of walk position k + 1; position 0 is the raw first pixel.
void scatterChannel(const std::vector<uint8_t>& walk, uint8_t first, Bitmap24& out, int channel) {
    const int w = out.width;
    out.row(0)[channel] = first;
    if (w == 1) {  // the walk's first value falls on the missing column 1
        for (int y = 1; y < out.height; ++y) out.row(y)[channel] = walk[static_cast<size_t>(y)];
        return;
    }
    for (int y = 0; y < out.height; ++y) {
        uint8_t* row = out.row(y) + channel;
        const uint8_t* src = walk.data() + static_cast<size_t>(y) * static_cast<size_t>(w) - 1;
        if (y % 2 == 0) {
            for (int x = y == 0 ? 1 : 0; x < w; ++x) row[x * 3] = src[x];
        } else {
            for (int x = 0; x < w; ++x) row[x * 3] = src[w - 1 - x];
        }
    }
}

void decodeChannel(FillingBitReader& bits, Bitmap24& out, int channel, std::vector<uint8_t>& walk) {
    uint8_t first = static_cast<uint8_t>(bits.read(8));
    const size_t pixels = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
    const size_t positions = out.width == 1 ? pixels : pixels - 1;
    const size_t count = (positions + 3) / 4 * 4;
    walk.resize(count);
    decodeValues(bits, first, walk.data(), count);
    scatterChannel(walk, first, out, channel);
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
    std::vector<uint8_t> walk;
    for (int channel = 0; channel < 3; ++channel) decodeChannel(bits, out, channel, walk);
    return true;
}

}  // namespace vm

#include "resource/packed_bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "resource/bit_refill.h"
#include "resource/channel_interleave.h"
#include "resource/delta_sums.h"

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
    // Tops the pending bits up to at least 56 without a branch; needs eight
    // readable bytes. Bits below the count are already the stream's next
    // bits, so OR-ing them in again changes nothing.
    void refillFromEightBytes() {
        uint64_t word;
        std::memcpy(&word, p_, 8);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        acc_ |= word >> have_;
        p_ += static_cast<unsigned>(63 - have_) >> 3;
        have_ |= 56;
    }
    size_t bytesLeft() const { return static_cast<size_t>(end_ - p_); }
    uint64_t bits() const { return acc_; }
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

// A group from its first four bits: codes 0..6 take three bits (width 0,
// or code + 2), code 7 takes a fourth that gives width 1 or 2. `total` is
// the header and the four fields; the fields are the low 4 × width bits of
// the pending bits shifted right by `shift`; `lanes` has the low `width`
// bits of each byte set (where a bit deposit puts the fields).
struct alignas(8) GroupStep {
    uint8_t total, shift, width, raw;
    uint32_t lanes;
};
constexpr std::array<GroupStep, 16> kGroupSteps = [] {
    std::array<GroupStep, 16> t{};
    for (int i = 0; i < 16; ++i) {
        const int code = i >> 1;
        const int width = code == 0 ? 0 : code < 7 ? code + 2 : (i & 1) + 1;
        const int total = (code == 7 ? 4 : 3) + 4 * width;
        const uint32_t lanes = ((1u << width) - 1) * 0x01010101u;
        t[i] = GroupStep{uint8_t(total), uint8_t(64 - total), uint8_t(width), uint8_t(width == 8), lanes};
    }
    return t;
}();

// The four W-bit fields in the low 4W bits of `four` (first field highest;
// the bits above are ignored) as the bytes of one word, first field in the
// lowest byte.
#if defined(__x86_64__) && defined(__GNUC__)
#define VELMORA_BMI2_PATHS 1
__attribute__((target("bmi2"))) inline uint32_t spreadFieldsBmi2(uint32_t four, uint32_t lanes) {
    return __builtin_bswap32(_pdep_u32(four, lanes));
}
#endif
inline uint32_t spreadFields(uint32_t four, int w) {
    const uint32_t mask = (1u << w) - 1;
    return (four >> 3 * w & mask) | (four >> 2 * w & mask) << 8 | (four >> w & mask) << 16 | (four & mask) << 24;
}

// Decoding goes a chunk at a time, small enough to stay in the first-level cache.
constexpr size_t kChunk = 256;

// First pass over a chunk: the field codes of each group of four (zero for
// a group of width 0), and where the groups of raw values (width 8) start.
// Returns how many raw groups there were.
template <bool Bmi2, bool Roomy>
__attribute__((always_inline)) inline size_t readGroups(FillingBitReader& bits, uint8_t* codes, size_t count,
                                                        uint16_t* rawGroups) {
    size_t raws = 0;
    if constexpr (Roomy) bits.refillFromEightBytes();
    for (size_t i = 0; i < count; i += 4) {
        // The header is read before the refill: at least 20 bits are left
        // after a group, and the next lookup need not wait for the new bits.
        uint32_t header;
        if constexpr (Roomy) {
            header = bits.peek(4);
            bits.refillFromEightBytes();
        } else {
            bits.ensureGroup();
            header = bits.peek(4);
        }
        const GroupStep& g = kGroupSteps[header];
        const uint32_t fieldBits = static_cast<uint32_t>(bits.bits() >> g.shift);
        bits.skip(g.total);
        uint32_t fields;
#if VELMORA_BMI2_PATHS
        if constexpr (Bmi2) fields = spreadFieldsBmi2(fieldBits, g.lanes);
        else
#endif
            fields = spreadFields(fieldBits, g.width);
        if constexpr (std::endian::native == std::endian::big) fields = __builtin_bswap32(fields);
        std::memcpy(codes + i, &fields, 4);
        rawGroups[raws] = static_cast<uint16_t>(i);
        raws += g.raw;
    }
    return raws;
}

template <bool Bmi2>
__attribute__((always_inline)) inline size_t readFieldCodes(FillingBitReader& reader, uint8_t* codes, size_t count,
                                                            uint16_t* rawGroups) {
    // A local copy stays in registers: the stores to `codes` could alias the reader.
    FillingBitReader bits = reader;
    // A group takes at most 36 bits and the pending bits reach at most 8 bytes
    // ahead: with enough bytes left no read needs a check.
    const size_t raws = bits.bytesLeft() >= count / 4 * 5 + 16 ? readGroups<Bmi2, true>(bits, codes, count, rawGroups)
                                                               : readGroups<Bmi2, false>(bits, codes, count, rawGroups);
    reader = bits;
    return raws;
}

#if VELMORA_BMI2_PATHS
__attribute__((target("bmi2"))) size_t readFieldCodesBmi2(FillingBitReader& bits, uint8_t* codes, size_t count,
                                                         uint16_t* rawGroups) {
    return readFieldCodes<true>(bits, codes, count, rawGroups);
}

bool haveBmi2() {
    static const bool yes = __builtin_cpu_supports("bmi2");
    return yes;
}
#endif

// Second pass: the runs of delta groups accumulate; a raw group holds its
// values already and restarts the running value.
uint8_t accumulateChunk(uint8_t* p, size_t count, uint8_t v, const uint16_t* rawGroups, size_t raws, bool wide) {
    size_t at = 0;
    for (size_t r = 0; r < raws; ++r) {
        v = sumDeltaCodes(p + at, rawGroups[r] - at, v, wide);
        at = rawGroups[r] + 4u;
        v = p[at - 1];
    }
    return sumDeltaCodes(p + at, count - at, v, wide);
}

// Decodes `count` values (a multiple of four) in walk order into `out`.
void decodeValues(FillingBitReader& bits, uint8_t v, uint8_t* out, size_t count, bool wide) {
    uint16_t rawGroups[kChunk / 4];
    for (size_t start = 0; start < count; start += kChunk) {
        const size_t n = std::min(kChunk, count - start);
        size_t raws;
#if VELMORA_BMI2_PATHS
        if (wide && haveBmi2()) raws = readFieldCodesBmi2(bits, out + start, n, rawGroups);
        else
#endif
            raws = readFieldCodes<false>(bits, out + start, n, rawGroups);
        v = accumulateChunk(out + start, n, v, rawGroups, raws, wide);
    }
}

// One channel into its plane in walk order (see serpentine_walk.h): plane[k]
// is the value of walk position k, position 0 the raw first pixel. With a
// width of 1 the walk's first step falls on the missing column 1: its value
// counts for the deltas but not for the picture, and the plane is a column.
void decodeChannel(FillingBitReader& bits, uint8_t* plane, size_t pixels, bool column, bool wide) {
    const uint8_t first = static_cast<uint8_t>(bits.read(8));
    const size_t positions = column ? pixels : pixels - 1;
    decodeValues(bits, first, column ? plane : plane + 1, (positions + 3) / 4 * 4, wide);
    plane[0] = first;
}

// Rows from the planes: even rows run left to right, odd rows right to left.
void planesToRows(const uint8_t* planes, size_t planeSize, Bitmap24& out, bool wide) {
    const size_t w = static_cast<size_t>(out.width);
    const size_t padding = static_cast<size_t>(out.stride) - 3 * w;
    for (int y = 0; y < out.height; ++y) {
        uint8_t* row = out.row(y);
        if (w == 1) {  // the column needs no turning
            for (int c = 0; c < 3; ++c) row[c] = planes[c * planeSize + static_cast<size_t>(y)];
        } else {
            const uint8_t* b = planes + static_cast<size_t>(y) * w;
            (wide ? interleaveRow : interleaveRowBaseline)(row, b, b + planeSize, b + 2 * planeSize, out.width, y % 2 != 0);
        }
        std::memset(row + 3 * w, 0, padding);
    }
}

// `wide`: whether the paths chosen by the processor at run time may be taken.
bool decodeWith(const uint8_t* data, size_t size, Bitmap24& out, bool wide) {
    if (data == nullptr || size < 4) {
        out = Bitmap24{};
        return false;
    }
    FillingBitReader bits(data, size);
    const int width = static_cast<int>(bits.read(16));
    const int height = static_cast<int>(bits.read(16));
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels == 0 || pixels > kMaxPackedPixels) {
        out = Bitmap24{};
        return false;
    }
    // Each plane holds a whole number of groups past its first value.
    const size_t planeSize = (pixels + 3) / 4 * 4 + 1;
    // Not cleared: the decoder writes every byte the rows read.
    const std::unique_ptr<uint8_t[]> planes(new uint8_t[3 * planeSize]);
    for (int c = 0; c < 3; ++c) decodeChannel(bits, planes.get() + c * planeSize, pixels, width == 1, wide);
    // The picture's bytes are reused when `out` already has room for them.
    out.width = width;
    out.height = height;
    out.stride = Bitmap24::strideFor(width);
    out.pixels.resize(static_cast<size_t>(out.stride) * static_cast<size_t>(height));
    planesToRows(planes.get(), planeSize, out, wide);
    return true;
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

bool decodePackedBitmap(const uint8_t* data, size_t size, Bitmap24& out) { return decodeWith(data, size, out, true); }

bool decodePackedBitmapBaseline(const uint8_t* data, size_t size, Bitmap24& out) {
    return decodeWith(data, size, out, false);
}

}  // namespace vm

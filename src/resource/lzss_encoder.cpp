// The packer's side of LZSS: greedy longest match over a model of the
// decoder's ring.
#include <algorithm>
#include <bit>

#include "resource/bit_writer.h"
#include "resource/lzss.h"

namespace vm {

namespace {

constexpr int kMinCopy = 2;
constexpr int kMaxCopy = 17;

// What the decoder's ring is known to hold, with the positions of each byte
// value so that match candidates are found without scanning the whole ring.
// Positions 239..255 start unknown: they belong to whatever decode ran before.
class RingModel {
public:
    RingModel() {
        for (int q = 0; q < LzssRing::kStart; ++q) write(static_cast<uint8_t>(q), 0x20);
        r_ = LzssRing::kStart;
    }

    void push(uint8_t c) { write(r_++, c); }
    uint8_t writePos() const { return r_; }
    bool known(uint8_t q) const { return known_[q]; }
    uint8_t at(uint8_t q) const { return bytes_[q]; }
    const std::array<uint64_t, 4>& positionsOf(uint8_t c) const { return where_[c]; }

private:
    void write(uint8_t q, uint8_t c) {
        if (known_[q]) where_[bytes_[q]][q >> 6] &= ~(uint64_t{1} << (q & 63));
        bytes_[q] = c;
        known_[q] = true;
        where_[c][q >> 6] |= uint64_t{1} << (q & 63);
    }

    std::array<uint8_t, 256> bytes_{};
    std::array<bool, 256> known_{};
    std::array<std::array<uint64_t, 4>, 256> where_{};
    uint8_t r_ = 0;
};

// Length of the copy from ring position p that reproduces data[pos..], as the
// decoder would run it: once the copy reaches bytes it has itself written
// (distance d behind the write position) it reads its own output.
int matchLength(const RingModel& ring, uint8_t p, std::span<const uint8_t> data, size_t pos, int limit) {
    uint8_t d = static_cast<uint8_t>(ring.writePos() - p);
    int i = 0;
    for (; i < limit; ++i) {
        uint8_t q = static_cast<uint8_t>(p + i);
        uint8_t value;
        if (d != 0 && i >= d) {
            value = data[pos + i - d];
        } else {
            if (!ring.known(q)) break;
            value = ring.at(q);
        }
        if (value != data[pos + i]) break;
    }
    return i;
}

}  // namespace

std::vector<uint8_t> encodeLzss(std::span<const uint8_t> data) {
    RingModel ring;
    BitWriter out;
    size_t pos = 0;
    while (pos < data.size()) {
        int limit = static_cast<int>(std::min<size_t>(kMaxCopy, data.size() - pos));
        int bestLength = 0;
        uint8_t bestPos = 0;
        const auto& candidates = ring.positionsOf(data[pos]);
        for (int word = 0; word < 4 && bestLength < limit; ++word) {
            for (uint64_t bits = candidates[word]; bits != 0 && bestLength < limit; bits &= bits - 1) {
                uint8_t p = static_cast<uint8_t>(word * 64 + std::countr_zero(bits));
                int length = matchLength(ring, p, data, pos, limit);
                if (length > bestLength) {
                    bestLength = length;
                    bestPos = p;
                }
            }
        }
        if (bestLength >= kMinCopy) {
            out.put(0, 1);
            out.put(bestPos, 8);
            out.put(static_cast<uint32_t>(bestLength - kMinCopy), 4);
        } else {
            bestLength = 1;
            out.put(1, 1);
            out.put(data[pos], 8);
        }
        for (int i = 0; i < bestLength; ++i) ring.push(data[pos + i]);
        pos += static_cast<size_t>(bestLength);
    }
    return out.finish();
}

}  // namespace vm

#include "resource/lzss.h"

#include <algorithm>

#include "resource/bit_refill.h"

namespace vm {

namespace {

constexpr size_t kChunk = 64 * 1024;

// A source hands out its bytes in chunks: memory all at once, a file 64 KiB
// at a time and never more than the entry's stored size.
struct MemorySource {
    const uint8_t* p;
    const uint8_t* end;
    bool chunk(const uint8_t*& begin, const uint8_t*& stop) {
        if (p == end) return false;
        begin = p, stop = end;
        p = end;
        return true;
    }
};

struct FileSource {
    std::FILE* in;
    uint64_t remaining;
    std::vector<uint8_t> buf = std::vector<uint8_t>(kChunk);
    bool chunk(const uint8_t*& begin, const uint8_t*& stop) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(remaining, buf.size()));
        size_t len = want ? std::fread(buf.data(), 1, want, in) : 0;
        remaining -= len;
        begin = buf.data(), stop = buf.data() + len;
        return len > 0;
    }
};

// Most significant bit first: the pending bits sit at the top of `acc`, and
// every refill adds whole bytes (eight at once where the chunk has them).
template <class Source>
class BitReader {
public:
    explicit BitReader(Source& src) : src_(src) {}
    bool need(int n) {
        if (have_ < n) refill();
        return have_ >= n;
    }
    uint32_t take(int n) {
        uint32_t v = static_cast<uint32_t>(acc_ >> (64 - n));
        acc_ <<= n;
        have_ -= n;
        return v;
    }

private:
    void refill() {
        if (end_ - p_ >= 8 && have_ <= 56) {
            const int bytes = refillWholeBytes(acc_, have_, p_);
            p_ += bytes;
            have_ += 8 * bytes;
            return;
        }
        while (have_ <= 56) {
            if (p_ == end_ && !src_.chunk(p_, end_)) return;
            acc_ |= uint64_t{*p_++} << (56 - have_);
            have_ += 8;
        }
    }

    Source& src_;
    const uint8_t* p_ = nullptr;
    const uint8_t* end_ = nullptr;
    uint64_t acc_ = 0;
    int have_ = 0;
};

struct MemorySink {
    uint8_t* p;
    size_t cap;
    uint64_t count = 0;
    void put(uint8_t c) {
        if (count < cap) p[count] = c;
        ++count;
    }
};

struct FileSink {
    std::FILE* out;
    std::vector<uint8_t> buf;
    uint64_t count = 0;
    void put(uint8_t c) {
        buf.push_back(c);
        ++count;
        if (buf.size() == kChunk) flush();
    }
    void flush() {
        if (!buf.empty()) std::fwrite(buf.data(), 1, buf.size(), out);
        buf.clear();
    }
};

template <class Source, class Sink>
void runLzss(Source& src, Sink& sink, LzssRing& ring) {
    auto& bytes = ring.bytes;
    std::fill_n(bytes.begin(), LzssRing::kStart, uint8_t{0x20});
    uint8_t r = LzssRing::kStart;
    BitReader<Source> bits(src);
    // A token whose bits are not all there ends the decode without output,
    // so the padding of the last byte never turns into data.
    while (bits.need(1)) {
        if (bits.take(1)) {
            if (!bits.need(8)) break;
            uint8_t c = static_cast<uint8_t>(bits.take(8));
            sink.put(c);
            bytes[r++] = c;
        } else {
            if (!bits.need(12)) break;
            uint32_t token = bits.take(12);
            uint8_t p = static_cast<uint8_t>(token >> 4);
            // Reading and writing the same ring makes an overlapping copy repeat itself.
            for (uint32_t n = (token & 15) + 2; n > 0; --n) {
                uint8_t c = bytes[p++];
                sink.put(c);
                bytes[r++] = c;
            }
        }
    }
}

}  // namespace

uint64_t decodeLzss(std::FILE* in, uint32_t storedSize, std::FILE* out, LzssRing& ring) {
    FileSource src{in, storedSize};
    FileSink sink{out, {}};
    sink.buf.reserve(kChunk);
    runLzss(src, sink, ring);
    sink.flush();
    return sink.count;
}

uint64_t decodeLzss(std::span<const uint8_t> in, std::span<uint8_t> out, LzssRing& ring) {
    MemorySource src{in.data(), in.data() + in.size()};
    MemorySink sink{out.data(), out.size()};
    runLzss(src, sink, ring);
    return sink.count;
}

uint64_t decodeLzss(std::FILE* in, uint32_t storedSize, std::span<uint8_t> out, LzssRing& ring) {
    FileSource src{in, storedSize};
    MemorySink sink{out.data(), out.size()};
    runLzss(src, sink, ring);
    return sink.count;
}

uint64_t lzssMaxDecodedSize(uint64_t storedSize) {
    // As many 13-bit copies of 17 bytes as fit, and a 9-bit literal in what is left.
    uint64_t bits = storedSize * 8;
    return bits / 13 * 17 + (bits % 13 >= 9 ? 1 : 0);
}

}  // namespace vm

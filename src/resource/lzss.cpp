#include "resource/lzss.h"

#include <algorithm>

namespace vm {

namespace {

constexpr size_t kChunk = 64 * 1024;

struct MemorySource {
    const uint8_t* p;
    const uint8_t* end;
    bool next(uint8_t& b) {
        if (p == end) return false;
        b = *p++;
        return true;
    }
};

// Reads the entry in chunks, never more than its stored size.
struct FileSource {
    std::FILE* in;
    uint64_t remaining;
    std::vector<uint8_t> buf = std::vector<uint8_t>(kChunk);
    size_t pos = 0, len = 0;
    bool next(uint8_t& b) {
        if (pos == len && !refill()) return false;
        b = buf[pos++];
        return true;
    }
    bool refill() {
        size_t want = static_cast<size_t>(std::min<uint64_t>(remaining, buf.size()));
        len = want ? std::fread(buf.data(), 1, want, in) : 0;
        remaining -= len;
        pos = 0;
        return len > 0;
    }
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
    uint32_t acc = 0;  // only the low `have` bits are pending
    int have = 0;
    auto need = [&](int n) {
        while (have < n) {
            uint8_t b;
            if (!src.next(b)) return false;
            acc = (acc << 8) | b;
            have += 8;
        }
        return true;
    };
    auto take = [&](int n) {
        have -= n;
        return (acc >> have) & ((1u << n) - 1);
    };
    // A token whose bits are not all there ends the decode without output,
    // so the padding of the last byte never turns into data.
    while (need(1)) {
        if (take(1)) {
            if (!need(8)) break;
            uint8_t c = static_cast<uint8_t>(take(8));
            sink.put(c);
            bytes[r++] = c;
        } else {
            if (!need(12)) break;
            uint32_t token = take(12);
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

// LZSS, the compression of archive entries of type 2: a 256-byte ring, a
// 1-bit flag per token, literals of 8 bits and copies of 8 bits of ring
// position plus 4 bits of length (2 to 17 bytes), most significant bit first.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace vm {

// The decoder's ring. Every decode refills positions 0..238 with spaces and
// starts writing at 239; positions 239..255 keep what the previous decode
// left there (zero at first). Archives made by other packers may rely on
// that, so one ring lives as long as the engine and is shared by its decodes.
struct LzssRing {
    static constexpr int kStart = 239;
    std::array<uint8_t, 256> bytes{};
};

// Decodes a stream of at most `storedSize` bytes read from `in` (positioned
// at the entry) and writes every byte to `out`. The decode ends silently at
// the end of the input; returns the number of bytes written. Check
// ferror(out) for write failures.
uint64_t decodeLzss(std::FILE* in, uint32_t storedSize, std::FILE* out, LzssRing& ring);

// Decodes `in` whole but keeps only the first out.size() bytes: the surplus
// is dropped rather than the decode stopped, so the ring ends exactly as a
// full decode leaves it. Returns the number of bytes the stream decodes to.
uint64_t decodeLzss(std::span<const uint8_t> in, std::span<uint8_t> out, LzssRing& ring);
uint64_t decodeLzss(std::FILE* in, uint32_t storedSize, std::span<uint8_t> out, LzssRing& ring);

// The most bytes a stream of `storedSize` bytes can decode to (every token a
// 17-byte copy): a bound for allocations driven by archive headers.
uint64_t lzssMaxDecodedSize(uint64_t storedSize);

// Compresses `data` so that decodeLzss gives it back exactly, whatever ring
// positions 239..255 hold when it is decoded: copies never read a ring
// position this stream has not written or filled with spaces.
std::vector<uint8_t> encodeLzss(std::span<const uint8_t> data);

}  // namespace vm

// The fast refill both archive decoders share: their bit readers keep the
// pending bits at the top of a 64-bit accumulator, most significant first.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vm {

// Adds as many whole bytes from `p` (eight of which must be readable) as fit
// below the `have` pending bits of `acc` (have <= 56); returns how many.
inline int refillWholeBytes(uint64_t& acc, int have, const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    const int bytes = (64 - have) / 8;
    word &= ~uint64_t{0} << (64 - 8 * bytes);
    acc |= word >> have;
    return bytes;
}

}  // namespace vm

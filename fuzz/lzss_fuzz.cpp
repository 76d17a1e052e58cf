// LZSS: the decoder on any stream with any leftover ring, and the encoder's
// promise that its output decodes back exactly. The first byte fills ring
// positions 239..255 and the second sets the output buffer's size.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "resource/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    vm::LzssRing ring;
    std::fill(ring.bytes.begin() + vm::LzssRing::kStart, ring.bytes.end(), data[0]);
    std::span<const uint8_t> stream(data + 2, size - 2);

    std::vector<uint8_t> out(static_cast<size_t>(data[1]) * 16);
    uint64_t produced = vm::decodeLzss(stream, out, ring);
    if (produced > vm::lzssMaxDecodedSize(stream.size())) abort();

    std::vector<uint8_t> packed = vm::encodeLzss(stream);
    std::vector<uint8_t> back(stream.size());
    if (vm::decodeLzss(packed, back, ring) != stream.size()) abort();
    if (!std::equal(back.begin(), back.end(), stream.begin())) abort();
    return 0;
}

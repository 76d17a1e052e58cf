/*
 * Carries out the two blend spans with SSE2 blocks, plus AVX2 blocks when built with
 * VELMORA_AVX2_PATHS and the processor reports AVX2. Odd heads, tails and builds without SSE2 fall
 * back to mulTable bytes. Vector lanes widen bytes to 16 bits, multiply, divide through div255 or
 * div255Avx2 and add the two truncated products, as mixByte does. For mixAlternateBytes, each
 * 16-bit lane holds a byte pair: the wanted byte is isolated, mixed, moved back, and merged with
 * its neighbour from work through the keep mask.
 */
#include "graphics/pixel_spans.h"

#include "graphics/mul_table.h"

#include "graphics/simd_div255.h"

namespace vm {

namespace {

void mixAlternateScalar(uint8_t* work, const uint8_t* after, const uint8_t* before, size_t begin, size_t end,
                        int level, size_t parity) {
    const auto& up = mulTable[level];
    const auto& down = mulTable[255 - level];
    // The start moves to the next byte of the right parity. For example, begin=5 with parity 0
    // starts at 6, while begin=4 starts at 4.
    for (size_t i = begin + ((begin & 1) != parity); i < end; i += 2)
        work[i] = static_cast<uint8_t>(up[after[i]] + down[before[i]]);
}

#if VELMORA_AVX2_PATHS
// The AVX2 form of mixAlternateBytes' blocks, 32 bytes at a time from an
// even offset; returns where it stopped.
__attribute__((target("avx2"))) size_t mixAlternateAvx2(uint8_t* work, const uint8_t* after, const uint8_t* before,
                                                        size_t i, size_t end, int level, size_t parity) {
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i up = _mm256_set1_epi16(static_cast<short>(level));
    const __m256i down = _mm256_set1_epi16(static_cast<short>(255 - level));
    // The keep mask saves the lane half that is not being mixed: the low byte when parity 1 mixes
    // the high byte, the high byte otherwise.
    const __m256i keep = parity ? low : _mm256_set1_epi16(static_cast<short>(0xFF00));
    for (; i + 32 <= end; i += 32) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(after + i));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(before + i));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(work + i));
        // Each lane then holds one value of 0..255, so its product with a weight of at most 255
        // (65025) fits in the 16-bit mullo.
        a = parity ? _mm256_srli_epi16(a, 8) : _mm256_and_si256(a, low);
        b = parity ? _mm256_srli_epi16(b, 8) : _mm256_and_si256(b, low);
        __m256i mixed = _mm256_add_epi16(div255Avx2(_mm256_mullo_epi16(a, up)), div255Avx2(_mm256_mullo_epi16(b, down)));
        // The result goes back to the high byte so it lands on the odd offset it came from.
        if (parity) mixed = _mm256_slli_epi16(mixed, 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(work + i), _mm256_or_si256(_mm256_and_si256(w, keep), mixed));
    }
    // The stop point lets the SSE2 loop and the scalar tail carry on from here.
    return i;
}
#endif

}  // namespace

void blendWeightedBytes(uint8_t* d, const uint8_t* s, const uint8_t* w, size_t bytes) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // The destination weight is 255 - w per lane, so each byte has its own pair of weights.
    auto mix = [&](__m128i sw, __m128i dw, __m128i ww) {
        return _mm_add_epi16(div255(_mm_mullo_epi16(sw, ww)), div255(_mm_mullo_epi16(dw, _mm_sub_epi16(full, ww))));
    };
    for (; i + 16 <= bytes; i += 16) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i wv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i));
        const __m128i lo = mix(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(wv, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(wv, zero));
        // Each half sums to at most 255, so the unsigned-saturating pack leaves the values as they
        // are.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // This covers the bytes left after the 16-byte blocks, or every byte without SSE2.
    for (; i < bytes; ++i) d[i] = mixByte(s[i], d[i], w[i]);
}

void mixAlternateBytes(uint8_t* work, const uint8_t* after, const uint8_t* before, size_t begin, size_t end,
                       int level, size_t parity) {
#if defined(__SSE2__)
    // Blocks of 16 bytes from an even offset: the wanted bytes are the low
    // (parity 0) or high (parity 1) halves of the 16-bit lanes.
    size_t i = (begin + 1) & ~size_t{1};
    // The head before the first even offset is done byte by byte. For example, begin=3 gives i=4,
    // and byte 3 is mixed only for parity 1. The end guard keeps short spans inside [begin, end).
    mixAlternateScalar(work, after, before, begin, i < end ? i : end, level, parity);
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i up = _mm_set1_epi16(static_cast<short>(level));
    const __m128i down = _mm_set1_epi16(static_cast<short>(255 - level));
    const int shift = parity ? 8 : 0;
    const __m128i keep = parity ? low : _mm_set1_epi16(static_cast<short>(0xFF00));
#if VELMORA_AVX2_PATHS
    // AVX2 takes the 32-byte blocks first; the SSE2 loop then handles a remaining 16-byte block
    // from where it stopped.
    if (haveAvx2()) i = mixAlternateAvx2(work, after, before, i, end, level, parity);
#endif
    for (; i + 16 <= end; i += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(after + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + i));
        __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(work + i));
        if (parity) {
            a = _mm_srli_epi16(a, 8);
            b = _mm_srli_epi16(b, 8);
        } else {
            a = _mm_and_si128(a, low);
            b = _mm_and_si128(b, low);
        }
        __m128i mixed = _mm_add_epi16(div255(_mm_mullo_epi16(a, up)), div255(_mm_mullo_epi16(b, down)));
        // A shift count of 0 leaves the low-byte results in place; 8 moves them to the high byte.
        mixed = _mm_sll_epi16(mixed, _mm_cvtsi32_si128(shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(work + i), _mm_or_si128(_mm_and_si128(w, keep), mixed));
    }
    // The last bytes past the final whole block go through the scalar path.
    if (i < end) mixAlternateScalar(work, after, before, i, end, level, parity);
#else
    mixAlternateScalar(work, after, before, begin, end, level, parity);
#endif
}

}  // namespace vm

#include "resource/delta_sums.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELMORA_AVX2_SUMS 1
#endif

namespace vm {

namespace {

constexpr std::array<uint8_t, 256> kDeltas = [] {
    std::array<uint8_t, 256> t{};
    for (int m = 0; m < 256; ++m) t[m] = static_cast<uint8_t>((m & 1) ? (m + 1) / 2 : -(m / 2));
    return t;
}();

// The vector forms turn the codes into deltas with byte arithmetic (odd m:
// (m >> 1) + 1, even m: -(m >> 1)), sum each block by shifted adds and add
// the value carried in from the block before.

#if VELMORA_AVX2_SUMS
bool haveAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// Blocks of 32; returns where it stopped.
__attribute__((target("avx2"))) size_t sumAvx2(uint8_t* p, size_t count, uint8_t v) {
    const __m256i one = _mm256_set1_epi8(1), low7 = _mm256_set1_epi8(0x7F), zero = _mm256_setzero_si256();
    const __m256i lastOfHalf = _mm256_set1_epi8(15);
    __m256i carry = _mm256_set1_epi8(static_cast<char>(v));
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i odd = _mm256_and_si256(m, one);
        const __m256i even = _mm256_cmpeq_epi8(odd, zero);
        __m256i d = _mm256_add_epi8(_mm256_and_si256(_mm256_srli_epi16(m, 1), low7), odd);
        d = _mm256_sub_epi8(_mm256_xor_si256(d, even), even);
        // Sums within each 16-byte half, then the low half's total into the high half.
        d = _mm256_add_epi8(d, _mm256_slli_si256(d, 1));
        d = _mm256_add_epi8(d, _mm256_slli_si256(d, 2));
        d = _mm256_add_epi8(d, _mm256_slli_si256(d, 4));
        d = _mm256_add_epi8(d, _mm256_slli_si256(d, 8));
        const __m256i halfTotals = _mm256_shuffle_epi8(d, lastOfHalf);
        d = _mm256_add_epi8(d, _mm256_permute2x128_si256(halfTotals, halfTotals, 0x08));
        d = _mm256_add_epi8(d, carry);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), d);
        carry = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(d, lastOfHalf), 0xFF);
    }
    return i;
}
#endif

#if defined(__SSE2__)
// Blocks of 16 from i on; returns where it stopped.
size_t sumSse2(uint8_t* p, size_t i, size_t count, uint8_t v) {
    const __m128i one = _mm_set1_epi8(1), low7 = _mm_set1_epi8(0x7F);
    __m128i carry = _mm_set1_epi8(static_cast<char>(v));
    for (; i + 16 <= count; i += 16) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i odd = _mm_and_si128(m, one);
        const __m128i even = _mm_cmpeq_epi8(odd, _mm_setzero_si128());
        __m128i d = _mm_add_epi8(_mm_and_si128(_mm_srli_epi16(m, 1), low7), odd);
        d = _mm_sub_epi8(_mm_xor_si128(d, even), even);
        d = _mm_add_epi8(d, _mm_slli_si128(d, 1));
        d = _mm_add_epi8(d, _mm_slli_si128(d, 2));
        d = _mm_add_epi8(d, _mm_slli_si128(d, 4));
        d = _mm_add_epi8(d, _mm_slli_si128(d, 8));
        d = _mm_add_epi8(d, carry);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), d);
        // The last byte spread over the whole vector.
        const __m128i high = _mm_unpackhi_epi8(d, d);
        carry = _mm_shuffle_epi32(_mm_unpackhi_epi16(high, high), 0xFF);
    }
    return i;
}
#endif

}  // namespace

uint8_t sumDeltaCodes(uint8_t* p, size_t count, uint8_t v, bool wide) {
    size_t i = 0;
#if VELMORA_AVX2_SUMS
    if (wide && haveAvx2()) i = sumAvx2(p, count, v);
    if (i > 0) v = p[i - 1];
#endif
    (void)wide;
#if defined(__SSE2__)
    i = sumSse2(p, i, count, v);
#endif
    if (i > 0) v = p[i - 1];
    for (; i < count; ++i) p[i] = v = static_cast<uint8_t>(v + kDeltas[p[i]]);
    return v;
}

}  // namespace vm

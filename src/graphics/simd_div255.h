// floor(x / 255) in 16-bit lanes: (x * 0x8081) >> 23 equals it for every
// 16-bit x (checked over the whole range by the tests), so vector blends of
// products a * b (a, b <= 255) give the mulTable bytes exactly.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELMORA_AVX2_PATHS 1
#endif

namespace vm {

#if defined(__SSE2__)
inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
#endif

#if VELMORA_AVX2_PATHS
__attribute__((target("avx2"))) inline __m256i div255Avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Whether this processor runs the AVX2 paths (asked once).
inline bool haveAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

}  // namespace vm

#include "graphics/sprite_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/mul_table.h"
#include "graphics/pixel_spans.h"
#include "graphics/simd_div255.h"

namespace vm {

namespace {

inline uint8_t weightOf(uint8_t mask, int alpha) {
    const int w = 255 - mask;
    return alpha >= 0 ? mulTable[alpha][w] : static_cast<uint8_t>(w);
}

inline void mixPixel(uint8_t* d, const uint8_t* s, int w) {
    for (int k = 0; k < 3; ++k) d[k] = mixByte(s[k], d[k], w);
}

#if defined(__SSE2__)
// Bit 3i set for the 16 pixels of a 48-byte block: the first byte of each.
constexpr uint64_t kPixelStarts = 0x249249249249;

// Which of the 16 pixels at s equal the key (bit 3i for pixel i): the three
// byte compares of a pixel must all hold.
inline uint64_t keyedPixels(const uint8_t* s, const __m128i key[3]) {
    uint64_t eq = 0;
    for (int v = 0; v < 3; ++v) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * v));
        eq |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, key[v])))) << (16 * v);
    }
    return eq & (eq >> 1) & (eq >> 2) & kPixelStarts;
}

// A block with key pixels and others: the whole block is copied, then the
// key pixels get their old bytes back. Bit b of `keyed` marks the pixel at
// byte offset b * bytesPerBit.
inline void copyMixedBlock(uint8_t* to, const uint8_t* from, uint64_t keyed, int bytesPerBit) {
    uint8_t kept[48];
    std::memcpy(kept, to, 48);
    std::memcpy(to, from, 48);
    for (; keyed; keyed &= keyed - 1) {
        const int at = __builtin_ctzll(keyed) * bytesPerBit;
        std::memcpy(to + at, kept + at, 3);
    }
}
#endif

#if VELMORA_AVX2_PATHS
// 16 bytes from `low` and 16 from `high` as the halves of one vector.
__attribute__((target("avx2"))) inline __m256i twoLoads(const uint8_t* low, const uint8_t* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// Which of the 16 pixels at s equal the key (bit i for pixel i): each pixel
// widened to 32 bits and compared once. The four quarters of the block are
// read as 16 bytes at 0, 12, 24 and 32, never past its end.
__attribute__((target("avx2"))) inline uint32_t keyedPixelsAvx2(const uint8_t* s, __m256i key) {
    const __m256i widenAt0 = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                              0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i widenAt0And4 = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                                  4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    const __m256i first = _mm256_cmpeq_epi32(_mm256_shuffle_epi8(twoLoads(s, s + 12), widenAt0), key);
    const __m256i second = _mm256_cmpeq_epi32(_mm256_shuffle_epi8(twoLoads(s + 24, s + 32), widenAt0And4), key);
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(first))) |
           static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(second))) << 8;
}

// The AVX2 form of UnkeyedCopier::copy's blocks from pixel i on; returns
// where it stopped.
__attribute__((target("avx2"))) int copyUnkeyedAvx2(uint8_t* d, const uint8_t* s, int i, int count, uint32_t key) {
    const __m256i keyv = _mm256_set1_epi32(static_cast<int>(key));
    for (; i + 16 <= count; i += 16) {
        const uint32_t keyed = keyedPixelsAvx2(s + 3 * i, keyv);
        if (keyed == 0) std::memcpy(d + 3 * i, s + 3 * i, 48);
        else if (keyed != 0xFFFF) copyMixedBlock(d + 3 * i, s + 3 * i, keyed, 3);
    }
    return i;
}

// 16 bytes widened to 16-bit lanes: s and d at weights w and 255 - w.
__attribute__((target("avx2"))) inline __m256i mixLanes(__m256i s, __m256i d, __m256i w) {
    const __m256i full = _mm256_set1_epi16(255);
    return _mm256_add_epi16(div255Avx2(_mm256_mullo_epi16(s, w)), div255Avx2(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, w))));
}

// 32 bytes of s mixed over 32 of d at weights w (scaled by `scale` when
// Translucent); unpacking and packing work within each 128-bit half, so the
// byte order is kept.
template <bool Translucent>
__attribute__((target("avx2"))) inline __m256i mixBytes32(__m256i s, __m256i d, __m256i w, __m256i scale) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i wLow = _mm256_unpacklo_epi8(w, zero), wHigh = _mm256_unpackhi_epi8(w, zero);
    if constexpr (Translucent) {
        wLow = div255Avx2(_mm256_mullo_epi16(wLow, scale));
        wHigh = div255Avx2(_mm256_mullo_epi16(wHigh, scale));
    }
    const __m256i low = mixLanes(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), wLow);
    const __m256i high = mixLanes(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), wHigh);
    return _mm256_packus_epi16(low, high);
}

// The weights 255 - m of 32 pixels spread over their 96 bytes, as three
// 32-byte vectors. Byte j of a 16-byte stretch takes the mask byte of its
// pixel; the stretches start at bytes 0, 16 ... 80, whose pixels start at
// mask bytes 0, 15, 30, 48, 63 and 78, and those 16-byte windows are
// shuffled by one of three patterns (by where the stretch starts in its pixel).
__attribute__((target("avx2"))) inline void spreadWeights(const uint8_t* m, __m256i out[3]) {
    const __m128i fromFirst = _mm_setr_epi8(0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15);
    const __m128i fromSecond = _mm_setr_epi8(0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15);
    const __m128i fromThird = _mm_setr_epi8(0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15, 15);
    const __m256i patterns[3] = {_mm256_setr_m128i(fromFirst, fromSecond), _mm256_setr_m128i(fromThird, fromFirst),
                                 _mm256_setr_m128i(fromSecond, fromThird)};
    const __m256i windows[3] = {twoLoads(m, m + 15), twoLoads(m + 30, m + 48), twoLoads(m + 63, m + 78)};
    const __m256i ones = _mm256_set1_epi8(-1);
    for (int v = 0; v < 3; ++v) out[v] = _mm256_xor_si256(_mm256_shuffle_epi8(windows[v], patterns[v]), ones);
}

// Blocks of 32 pixels (three 32-byte vectors); returns the pixels done.
template <bool Translucent>
__attribute__((target("avx2"))) int blendMaskedAvx2(uint8_t* d, const uint8_t* s, const uint8_t* m, int count,
                                                    int alpha) {
    const __m256i scale = _mm256_set1_epi16(static_cast<short>(alpha));
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        __m256i w[3];
        spreadWeights(m + 3 * i, w);
        for (int v = 0; v < 3; ++v) {
            __m256i* dv = reinterpret_cast<__m256i*>(d + 3 * i) + v;
            const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 3 * i) + v);
            _mm256_storeu_si256(dv, mixBytes32<Translucent>(sv, _mm256_loadu_si256(dv), w[v], scale));
        }
    }
    return i;
}
#endif

}  // namespace

UnkeyedCopier::UnkeyedCopier(uint32_t key) : key_(key) {
    for (int k = 0; k < 48; ++k) pattern_[k] = static_cast<uint8_t>(key >> (8 * (k % 3)));
}

void UnkeyedCopier::copyScalar(uint8_t* d, const uint8_t* s, int count) const {
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = s + 3 * i;
        if ((p[0] | p[1] << 8 | static_cast<uint32_t>(p[2]) << 16) != key_) std::memcpy(d + 3 * i, p, 3);
    }
}

void UnkeyedCopier::copy(uint8_t* d, const uint8_t* s, int count, bool wide) const {
#if defined(__SSE2__)
    if (count < 16) return copyScalar(d, s, count);
    int i = 0;
#if VELMORA_AVX2_PATHS
    if (wide && haveAvx2()) i = copyUnkeyedAvx2(d, s, 0, count, key_);
#endif
    (void)wide;
    const __m128i* pv = reinterpret_cast<const __m128i*>(pattern_);
    const __m128i keyBytes[3] = {_mm_loadu_si128(pv), _mm_loadu_si128(pv + 1), _mm_loadu_si128(pv + 2)};
    auto block = [&](int at) {
        const uint64_t keyed = keyedPixels(s + 3 * at, keyBytes);
        if (keyed == 0) std::memcpy(d + 3 * at, s + 3 * at, 48);
        else if (keyed != kPixelStarts) copyMixedBlock(d + 3 * at, s + 3 * at, keyed, 1);
    };
    for (; i + 16 <= count; i += 16) block(i);
    // The last block overlaps the one before: copying a pixel twice from the
    // source gives the same bytes.
    if (i < count) block(count - 16);
#else
    (void)wide;
    copyScalar(d, s, count);
#endif
}

void blendMaskedPixelsBaseline(uint8_t* d, const uint8_t* s, const uint8_t* m, int count, int alpha) {
    // The weights of a stretch of pixels spread over their bytes, then one span blend.
    constexpr int kStretch = 128;
    uint8_t weights[3 * kStretch];
    for (int i = 0; i < count; i += kStretch) {
        const int n = std::min(kStretch, count - i);
        for (int k = 0; k < n; ++k) weights[3 * k] = weights[3 * k + 1] = weights[3 * k + 2] = weightOf(m[3 * (i + k)], alpha);
        blendWeightedBytes(d + 3 * i, s + 3 * i, weights, static_cast<size_t>(n) * 3);
    }
}

void blendMaskedPixels(uint8_t* d, const uint8_t* s, const uint8_t* m, int count, int alpha) {
#if VELMORA_AVX2_PATHS
    if (haveAvx2()) {
        const int done = alpha >= 0 ? blendMaskedAvx2<true>(d, s, m, count, alpha)
                                   : blendMaskedAvx2<false>(d, s, m, count, alpha);
        for (int i = done; i < count; ++i) mixPixel(d + 3 * i, s + 3 * i, weightOf(m[3 * i], alpha));
        return;
    }
#endif
    blendMaskedPixelsBaseline(d, s, m, count, alpha);
}

}  // namespace vm

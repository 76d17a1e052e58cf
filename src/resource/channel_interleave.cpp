#include "resource/channel_interleave.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELMORA_SSSE3_PATHS 1
#endif

namespace vm {

namespace {

#if VELMORA_SSSE3_PATHS
// For output byte j of third t of a 16-pixel block (byte 16t + j, pixel
// p = (16t + j) / 3, channel c = (16t + j) % 3): the index of pixel p in the
// block of plane c, counted from the back in reversed rows; -1 elsewhere.
struct alignas(16) Picks {
    int8_t at[2][3][3][16];
};
constexpr Picks kPicks = [] {
    Picks k{};
    for (int rev = 0; rev < 2; ++rev)
        for (int t = 0; t < 3; ++t)
            for (int c = 0; c < 3; ++c)
                for (int j = 0; j < 16; ++j) {
                    const int byte = 16 * t + j, p = byte / 3;
                    k.at[rev][t][c][j] = static_cast<int8_t>(byte % 3 != c ? -1 : rev ? 15 - p : p);
                }
    return k;
}();

// Blocks of 16 pixels: each 16-byte third of the output gathers its bytes
// from the three planes with one shuffle per plane (-1 leaves a zero).
// Returns the pixels done.
__attribute__((target("ssse3"))) int interleaveSsse3(uint8_t* out, const uint8_t* const planes[3], int width,
                                                     bool reversed) {
    const auto& picks = kPicks.at[reversed ? 1 : 0];
    __m128i masks[3][3];
    for (int t = 0; t < 3; ++t)
        for (int c = 0; c < 3; ++c) masks[t][c] = _mm_load_si128(reinterpret_cast<const __m128i*>(picks[t][c]));
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const int from = reversed ? width - 16 - x : x;
        __m128i in[3];
        for (int c = 0; c < 3; ++c) in[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes[c] + from));
        for (int t = 0; t < 3; ++t) {
            const __m128i bytes = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(in[0], masks[t][0]), _mm_shuffle_epi8(in[1], masks[t][1])),
                                               _mm_shuffle_epi8(in[2], masks[t][2]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x) + t, bytes);
        }
    }
    return x;
}

bool haveSsse3() {
    static const bool yes = __builtin_cpu_supports("ssse3");
    return yes;
}
#endif

void interleaveFrom(uint8_t* out, const uint8_t* const planes[3], int x, int width, bool reversed) {
    for (; x < width; ++x) {
        const int at = reversed ? width - 1 - x : x;
        for (int c = 0; c < 3; ++c) out[3 * x + c] = planes[c][at];
    }
}

}  // namespace

void interleaveRowBaseline(uint8_t* out, const uint8_t* blue, const uint8_t* green, const uint8_t* red, int width,
                           bool reversed) {
    const uint8_t* const planes[3] = {blue, green, red};
    interleaveFrom(out, planes, 0, width, reversed);
}

void interleaveRow(uint8_t* out, const uint8_t* blue, const uint8_t* green, const uint8_t* red, int width,
                   bool reversed) {
    const uint8_t* const planes[3] = {blue, green, red};
    int x = 0;
#if VELMORA_SSSE3_PATHS
    if (haveSsse3()) x = interleaveSsse3(out, planes, width, reversed);
#endif
    interleaveFrom(out, planes, x, width, reversed);
}

}  // namespace vm

#include "graphics/sprite_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vm {
namespace {

// Random rows, with the mask's ends (0 and 255) and the key common enough
// to meet whole vector blocks of them; a guard byte after each row.
struct Rows {
    std::vector<uint8_t> s, m, d;
    Rows(int count, std::mt19937& rng) : s(3 * count + 1), m(3 * count + 1), d(3 * count + 1) {
        std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
        for (auto* v : {&s, &m, &d})
            for (uint8_t& b : *v) b = static_cast<uint8_t>(byte(rng));
        for (int i = 0; i < count; ++i) {
            const int kind = pick(rng);
            if (kind < 2) m[3 * i] = kind == 0 ? 0 : 255;
        }
    }
};

// Every length from 0 to 70 (the vector blocks, their ends and the scalar
// tail) and a screen row, each alpha kind; the reference is the documented
// formula in plain integer arithmetic.
TEST(SpriteRows, MaskedBlendMatchesFlooredProducts) {
    std::mt19937 rng(7);
    std::vector<int> counts;
    for (int n = 0; n <= 70; ++n) counts.push_back(n);
    counts.push_back(800);
    for (auto blend : {&blendMaskedPixels, &blendMaskedPixelsBaseline}) {
        for (int alpha : {-1, 0, 1, 128, 254, 255}) {
            for (int count : counts) {
                Rows r(count, rng);
                std::vector<uint8_t> want = r.d;
                for (int i = 0; i < count; ++i) {
                    const int w0 = 255 - r.m[3 * i];
                    const int w = alpha >= 0 ? alpha * w0 / 255 : w0;
                    for (int k = 3 * i; k < 3 * i + 3; ++k) want[k] = static_cast<uint8_t>(r.s[k] * w / 255 + want[k] * (255 - w) / 255);
                }
                blend(r.d.data(), r.s.data(), r.m.data(), count, alpha);
                ASSERT_EQ(r.d, want) << "alpha " << alpha << " count " << count
                                     << (blend == &blendMaskedPixels ? " (chosen path)" : " (baseline)");
            }
        }
    }
}

// Keyed copies: pixels equal to the key stay, the others are copied; pixels
// that share one or two bytes with the key are copied too.
TEST(SpriteRows, KeyedCopyLeavesOnlyKeyPixels) {
    std::mt19937 rng(11);
    const uint32_t key = 0x102030;  // B 0x30, G 0x20, R 0x10
    const uint8_t keyBytes[3] = {0x30, 0x20, 0x10};
    std::uniform_int_distribution<int> pick(0, 5);
    for (int count : {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 100, 800}) {
        for (int density : {0, 1, 2, 3}) {  // no key pixels, some, most, all
            Rows r(count, rng);
            for (int i = 0; i < count; ++i) {
                const int p = pick(rng);
                const bool isKey = density == 3 || (density == 2 && p < 4) || (density == 1 && p == 0);
                if (isKey) for (int k = 0; k < 3; ++k) r.s[3 * i + k] = keyBytes[k];
                else if (p == 5) r.s[3 * i] = keyBytes[0], r.s[3 * i + 1] = keyBytes[1];  // a near miss
            }
            std::vector<uint8_t> want = r.d;
            for (int i = 0; i < count; ++i) {
                const uint8_t* px = &r.s[3 * i];
                if (px[0] == keyBytes[0] && px[1] == keyBytes[1] && px[2] == keyBytes[2]) continue;
                for (int k = 0; k < 3; ++k) want[3 * i + k] = px[k];
            }
            for (bool wide : {true, false}) {
                std::vector<uint8_t> d = r.d;
                UnkeyedCopier(key).copy(d.data(), r.s.data(), count, wide);
                ASSERT_EQ(d, want) << "count " << count << " density " << density << (wide ? "" : " (baseline)");
            }
        }
    }
}

}  // namespace
}  // namespace vm

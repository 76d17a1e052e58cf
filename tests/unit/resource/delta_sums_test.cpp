#include "resource/delta_sums.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vm {
namespace {

// Every length up to 100 (the 32- and 16-byte blocks and the tail) with
// random codes, on both paths, against the definition; a guard byte after.
TEST(DeltaSums, CodesBecomeRunningValues) {
    std::mt19937 rng(13);
    for (bool wide : {true, false}) {
        for (size_t count = 0; count <= 100; ++count) {
            std::vector<uint8_t> codes(count + 1);
            for (uint8_t& c : codes) c = static_cast<uint8_t>(rng());
            const uint8_t start = static_cast<uint8_t>(rng());
            std::vector<uint8_t> want = codes;
            int v = start;
            for (size_t i = 0; i < count; ++i) {
                const int m = codes[i];
                v = (v + (m % 2 ? (m + 1) / 2 : -(m / 2)) + 256) % 256;
                want[i] = static_cast<uint8_t>(v);
            }
            const uint8_t last = sumDeltaCodes(codes.data(), count, start, wide);
            ASSERT_EQ(codes, want) << "count " << count << (wide ? "" : " (baseline)");
            ASSERT_EQ(last, count ? want[count - 1] : start);
        }
    }
}

}  // namespace
}  // namespace vm

#include "resource/channel_interleave.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vm {
namespace {

// Every width up to 70 (the 16-pixel blocks and the tails), both
// directions, on both paths, against the definition; a guard byte after the row.
TEST(ChannelInterleave, RowsTakeEachPlaneInTurnAndTurnOddRows) {
    std::mt19937 rng(3);
    for (auto interleave : {&interleaveRow, &interleaveRowBaseline}) {
        for (int width = 1; width <= 70; ++width) {
            for (bool reversed : {false, true}) {
                std::vector<uint8_t> planes[3];
                for (auto& plane : planes) {
                    plane.resize(static_cast<size_t>(width));
                    for (uint8_t& b : plane) b = static_cast<uint8_t>(rng());
                }
                std::vector<uint8_t> row(3 * static_cast<size_t>(width) + 1, 0xEE), want = row;
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c) want[3 * x + c] = planes[c][reversed ? width - 1 - x : x];
                interleave(row.data(), planes[0].data(), planes[1].data(), planes[2].data(), width, reversed);
                ASSERT_EQ(row, want) << "width " << width << (reversed ? " reversed" : "")
                                     << (interleave == &interleaveRow ? "" : " (baseline)");
            }
        }
    }
}

}  // namespace
}  // namespace vm

// A full-screen (800×600) sprite draw in mode alpha, beside a plain memcpy of
// the same number of destination bytes: the cost of blending per byte.
#include <benchmark/benchmark.h>

#include <cstring>

#include "graphics/draw.h"
#include "frame_copy_baseline.h"

namespace {

constexpr int kW = 800, kH = 600;

// A picture in mode alpha. Its mask half either runs through every value
// (graded, so every pixel takes the full arithmetic) or is what sprites
// mostly have: solid on the left half, clear on the right.
vm::Surface maskedScreenPicture(int alpha, bool graded) {
    vm::Surface s;
    s.createBlank(2 * kW, kH);
    for (int y = 0; y < kH; ++y) {
        uint8_t* row = s.image.row(y);
        for (int x = 0; x < kW; ++x) {
            uint8_t* colour = row + 3 * x;
            uint8_t* mask = row + 3 * (kW + x);
            colour[0] = uint8_t(x), colour[1] = uint8_t(y), colour[2] = uint8_t(x + y);
            mask[0] = mask[1] = mask[2] = graded ? uint8_t(x * 7 + y) : x < kW / 2 ? 0 : 255;
        }
    }
    s.mode = vm::TransMode::alpha;
    s.alpha = alpha;
    return s;
}

void drawAlpha(benchmark::State& state) {
    vm::Surface src = maskedScreenPicture(static_cast<int>(state.range(0)), state.range(1) != 0);
    vm::Surface dst;
    dst.createBlank(kW, kH);
    for (auto _ : state) {
        vm::drawSurface(src, dst, nullptr, 0, 0, {kW, kH});
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dst.image.imageBytes()));
}
// Arguments: alpha (-1 opaque), graded mask (1) or solid/clear halves (0).
BENCHMARK(drawAlpha)->Args({-1, 1})->Args({128, 1})->Args({-1, 0})->Args({128, 0})->Unit(benchmark::kMicrosecond);

void plainMemcpy(benchmark::State& state) {
    copyFrameWithMemcpy(state, kW, kH);
}
BENCHMARK(plainMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

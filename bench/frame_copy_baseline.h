// The yardstick the picture benchmarks stand next to: a plain memcpy of one
// 24-bit frame of the same size.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "graphics/surface.h"

inline void copyFrameWithMemcpy(benchmark::State& state, int width, int height) {
    vm::Surface src, dst;
    src.createBlank(width, height);
    dst.createBlank(width, height);
    for (auto _ : state) {
        std::memcpy(dst.image.bits.data(), src.image.bits.data(), dst.image.imageBytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dst.image.imageBytes()));
}

// The headless mixer's cost per second of sound: it runs inside every sleep
// of a headless run that plays sound.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/common/pcm_mixer.h"

namespace {

vm::ClipPtr noiseClip(size_t frames) {
    auto clip = std::make_shared<vm::PcmClip>();
    clip->samples.resize(frames * 2);
    uint32_t x = 12345;
    for (int16_t& s : clip->samples) {
        x = x * 1664525u + 1013904223u;
        s = static_cast<int16_t>(x >> 20);
    }
    return clip;
}

// One second of output, mixed in the 2 ms slices of the engine's waits.
void BM_MixOneSecond(benchmark::State& state) {
    vm::PcmMixer mixer;
    vm::ClipPtr clip = noiseClip(vm::kAudioRate);
    for (int v = 0; v < state.range(0); ++v) mixer.play(v, clip, true, 0.5f);
    std::vector<int16_t> out(2 * 88 * 2);
    for (auto _ : state) {
        for (int slice = 0; slice < 500; ++slice) mixer.render(out.data(), 88);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

// Characters drawn per second by the glyph renderer at the default 26-pixel
// cell: the font at three times the size, the 3×3 filter, shadow and blend
// into the display surface and the text layer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine.h"
#include "platform/headless/headless_platform.h"
#include "platform/common/sjis.h"

namespace {

const std::string& pageText() {
    static const std::string text = vm::utf8ToSjis(
        "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所で"
        "ニャーニャー泣いていた事だけは記憶している。吾輩はここで始めて人間というものを見た。");
    return text;
}

vm::HeadlessOptions quiet() {
    vm::HeadlessOptions options;
    options.echoTranscript = false;
    return options;
}

struct Bench {
    vm::HeadlessPlatform platform{quiet(), {}};
    vm::Engine e{platform, "/nonexistent"};
    Bench() {
        vm::createScreenSurfaces(e);
        vm::resetWindow(e);
    }
};

// A page of text over and over: the rasterized glyphs come from the cache
// after the first round, as they do for a real page.
void BM_GlyphPlainShadow(benchmark::State& state) {
    Bench b;
    b.e.text.window.shadowOffsetMode = state.range(0);
    b.e.text.window.shadowDx = b.e.text.window.shadowDy = 2;
    const std::string& text = pageText();
    size_t i = 0;
    for (auto _ : state) {
        const vm::ClipRect r = vm::drawTextGlyph(b.e, text[i], text[i + 1], 21 + static_cast<int>(i / 2 % 20) * 26, 16);
        benchmark::DoNotOptimize(r);
        i = (i + 2) % text.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GlyphPlainShadow)->Arg(0)->Arg(1)->ArgNames({"offset"});

// Every character new to the rasterizer: the font cache is a fresh engine's.
void BM_GlyphFirstDraw(benchmark::State& state) {
    const std::string& text = pageText();
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Bench>();
        state.ResumeTiming();
        for (size_t i = 0; i < text.size(); i += 2) vm::drawTextGlyph(b->e, text[i], text[i + 1], 21, 16);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pageText().size() / 2));
}
BENCHMARK(BM_GlyphFirstDraw)->Unit(benchmark::kMillisecond);

}  // namespace

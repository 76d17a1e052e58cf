// A full page of text drawn at speed 0: the per-character work of the text
// engine (look-ahead, line breaking, log) and the glyph renderer together.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine.h"
#include "graphics/graphics_state.h"
#include "platform/backends.h"
#include "platform/common/sjis.h"
#include "text/text_display.h"
#include "text/text_window.h"

namespace {

// 15 full lines and 22 characters of the last: as much as a 23 x 16 page holds
// without running over; "/" keeps the closing line break from overflowing it.
std::string fullPage() {
    const std::string kana = vm::utf8ToSjis("あいうえおかきくけこさしすせそたちつてとなにぬ");
    std::string page;
    for (int line = 0; line < 16; ++line) page += line < 15 ? kana : kana.substr(0, 44);
    return page + "/";
}

void BM_FullPageAtSpeedZero(benchmark::State& state) {
    vm::HeadlessOptions options;
    options.echoTranscript = false;
    std::string error;
    std::unique_ptr<vm::Platform> platform = vm::makeHeadlessPlatform(options, error);
    vm::Engine e(*platform, ".");
    vm::createScreenSurfaces(e);
    platform->openWindow(e.script.screenWidth, e.script.screenHeight, "bench");
    vm::resetTextWindow(e.text.window, e.script.screenWidth, e.script.screenHeight);
    e.text.window.textSpeed = 0;
    const std::string page = fullPage();
    for (auto _ : state) {
        e.text.window.column = e.text.window.line = 0;
        e.text.log.currentPage.clear();
        vm::displayText(e, page);
    }
    state.SetItemsProcessed(state.iterations() * (23 * 16 - 1));
    state.SetLabel("characters");
}
BENCHMARK(BM_FullPageAtSpeedZero)->Unit(benchmark::kMillisecond);

}  // namespace

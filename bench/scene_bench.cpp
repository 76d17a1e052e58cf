// Screen composition and one crossfade frame at 800×600, each beside a plain
// memcpy of the frame: what a full redraw and an effect frame cost. With a
// display, also a crossfade frame shown in a real SDL window: it must stay
// well below 16.7 ms for 60 frames a second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "engine.h"
#include "platform/backends.h"
#include "graphics/effects_run.h"
#include "graphics/scene.h"
#include "frame_copy_baseline.h"

namespace {

constexpr int kW = 800, kH = 600;

// No window, a clock that never moves: only the engine's own work is timed.
class NullPlatform : public vm::Platform {
public:
    void openWindow(int, int, const std::string&) override {}
    void resizeWindow(int, int) override {}
    void setTitle(const std::string&) override {}
    void present(const vm::PixelView&, const vm::Rect&) override {}
    uint32_t now() override { return 0; }
    void sleep(uint32_t) override {}
    vm::WallClock wallClock() override { return {}; }
    uint32_t randomSeed() override { return 1; }
    void openWithDesktop(const std::string&) override {}
    bool waitForProcess(int, uint32_t) override { return true; }
    bool pollEvent(vm::Event&) override { return false; }
    bool keyDown(int) override { return false; }
    void mousePosition(int& x, int& y) override { x = y = 0; }
    vm::MsgAnswer messageBox(const std::string&, const std::string&, vm::MsgButtons, vm::MsgIcon) override {
        return vm::MsgAnswer::Ok;
    }
    void transcript(const std::string&) override {}
    const std::string& tempDir() override { return dir_; }

private:
    std::string dir_ = "/tmp";
};

struct Bench {
    NullPlatform nullPlatform;
    vm::Platform& platform;
    vm::Engine e{platform, "/tmp"};
    explicit Bench(vm::Platform* window = nullptr) : platform(window ? *window : nullPlatform) {
        e.script.screenWidth = kW;
        e.script.screenHeight = kH;
        vm::createScreenSurfaces(e);
        vm::initScene(e);
    }
};

// A picture whose pixels run through many values: colour half and, for
// mode alpha, a mask half with every mask value.
vm::Surface patterned(int w, int h, vm::TransMode mode) {
    vm::Surface s;
    const int total = mode == vm::TransMode::alpha ? 2 * w : w;
    s.createBlank(total, h);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = s.image.row(y);
        for (int x = 0; x < total; ++x) {
            uint8_t* p = row + 3 * x;
            const uint8_t v = x < w ? uint8_t(x * 3 + y) : uint8_t((x - w) * 5 + y * 3);
            p[0] = p[1] = v;
            p[2] = uint8_t(v + 40);
        }
    }
    s.mode = mode;
    return s;
}

// Background, three standing pictures in key mode, 50 alpha sprites.
void buildScene(vm::Engine& e) {
    e.gfx.bgSurface = patterned(kW, kH, vm::TransMode::copy);
    for (int slot = 0; slot < 3; ++slot) {
        vm::StandingPicture& s = e.scene.standing[static_cast<size_t>(slot)];
        s.tag = "standing";
        s.surface = patterned(300, 550, vm::TransMode::leftTop);
        s.x = e.scene.standingCentre[static_cast<size_t>(slot)] - 150;
        s.y = kH - 550;
    }
    for (int n = 0; n < 50; ++n) {
        vm::Sprite& sprite = e.scene.sprites[static_cast<size_t>(n * 7)];
        sprite.tag = "sprite";
        sprite.surface = patterned(96, 96, vm::TransMode::alpha);
        sprite.surface.alpha = n % 2 ? 200 : -1;
        sprite.x = (n * 131) % (kW - 96);
        sprite.y = (n * 89) % (kH - 96);
        sprite.visible = 1;
    }
}

void composeFullScreen(benchmark::State& state) {
    Bench b;
    buildScene(b.e);
    for (auto _ : state) {
        vm::compose(b.e, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.e.gfx.sceneSurface.image.imageBytes()));
}
BENCHMARK(composeFullScreen)->Unit(benchmark::kMicrosecond);

void crossfadeFrames(benchmark::State& state, vm::Platform* window) {
    Bench b(window);
    b.e.gfx.displaySurface = patterned(kW, kH, vm::TransMode::copy);
    b.e.gfx.sceneSurface = patterned(kW, kH, vm::TransMode::copy);
    vm::EffectRun run{b.e, 1000, {}, vm::wholeScreen(b.e), kW, kH};
    size_t frame = 0;
    for (auto _ : state) {
        vm::crossfadeFrame(run, int(frame % 255) + 1, frame);
        ++frame;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.e.gfx.workSurface.image.imageBytes()));
}

void crossfadeOneFrame(benchmark::State& state) { crossfadeFrames(state, nullptr); }
BENCHMARK(crossfadeOneFrame)->Unit(benchmark::kMicrosecond);

// The same frame presented in an SDL window (SDL_VIDEODRIVER, SDL_RENDER_DRIVER
// choose the backend); skipped without a display.
void crossfadeFrameInSdlWindow(benchmark::State& state) {
    std::string error;
    std::unique_ptr<vm::Platform> window = vm::makeSdlPlatform(error);
    if (!window) {
        state.SkipWithError(("no SDL: " + error).c_str());
        return;
    }
    window->openWindow(kW, kH, "scene_bench");
    crossfadeFrames(state, window.get());
}
BENCHMARK(crossfadeFrameInSdlWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void frameMemcpy(benchmark::State& state) {
    copyFrameWithMemcpy(state, kW, kH);
}
BENCHMARK(frameMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

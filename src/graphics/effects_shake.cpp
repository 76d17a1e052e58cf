// One-shot display effects: the shakes, the zoom-and-flash to white and the
// cylinder distortion. They draw into the window; the scene model stays.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "graphics/effects_run.h"
#include "graphics/image_utils.h"
#include "graphics/scene.h"

namespace vm {

namespace {

// Shows the display moved by (dx, dy), the uncovered bands black.
void showShifted(Engine& e, int64_t dx64, int64_t dy64) {
    // Offsets are clamped to one screen size either way, so the int conversion cannot overflow and
    // a larger shift shows only black. The work surface is blackened first so that the uncovered
    // bands stay black.
    Surface& work = e.gfx.workSurface;
    const ClipRect whole = wholeScreen(e);
    const int dx = int(std::clamp<int64_t>(dx64, -whole.right - 1, whole.right + 1));
    const int dy = int(std::clamp<int64_t>(dy64, -whole.bottom - 1, whole.bottom + 1));
    work.fill(0, 0, whole.right + 1, whole.bottom + 1, 0);
    work.copyFrom(dx, dy, whole.right + 1, whole.bottom + 1, e.gfx.displaySurface, 0, 0);
    e.frame.showFrom(work, whole);
}

void showDisplay(Engine& e) { e.frame.showFrom(e.gfx.displaySurface, wholeScreen(e)); }

}  // namespace

// There is one frame per full 100 ms (250 ms gives two, under 100 gives none), each shifted by
// amplitude times a random step from -3 to 3 on each axis.
void quake(Engine& e, int amplitude, int duration) {
    for (int frame = 0; frame < duration / 100; ++frame) {
        const uint32_t start = e.platform.now();
        const int64_t dx = int64_t(amplitude) * (std::rand() % 7 - 3);
        const int64_t dy = int64_t(amplitude) * (std::rand() % 7 - 3);
        showShifted(e, dx, dy);
        endFrame(e, start, 100);
    }
    showDisplay(e);
}

void quakeAxis(Engine& e, bool horizontal, int rounds, int duration) {
    // One swing per round: 0 up to +A, down through 0 to -A, back towards 0.
    static const int kSwing[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3, -2, -1};
    // The duration is split over 16 frames per round: 1600 ms over 2 rounds gives 50 ms frames.
    const int64_t frame = rounds > 0 ? duration / (16 * int64_t(rounds)) : 0;
    for (int r = rounds; r >= 1; --r) {
        for (int k : kSwing) {
            const uint32_t start = e.platform.now();
            // Peaks shrink with the rounds left: with 3 rounds they are 48, then 32, then 16
            // pixels.
            const int64_t offset = 4 * int64_t(r) * k;
            showShifted(e, horizontal ? offset : 0, horizontal ? 0 : offset);
            endFrame(e, start, frame);
        }
    }
    showDisplay(e);
}

void flushout(Engine& e, int duration) {
    GraphicsState& g = e.gfx;
    const ClipRect whole = wholeScreen(e);
    const int w = whole.right + 1, h = whole.bottom + 1;
    Surface& work = g.workSurface;
    for (int i = 4; i <= 31; ++i) {
        const uint32_t start = e.platform.now();
        // The centred source is 3/i of the screen, three quarters at i = 4 and under a tenth at
        // 31. The picture therefore zooms in over 28 frames while its bytes brighten by 8 × i.
        const Area src{w / 2 - (3 * w / 2) / i, h / 2 - (3 * h / 2) / i, 3 * w / i, 3 * h / i};
        stretchNearest(g.displaySurface, src, work, {0, 0, w, h});
        const int add = 8 * i;
        for (uint8_t& b : work.image.bits) b = static_cast<uint8_t>(std::min(255, b + add));
        // Alpha 64 blends each frame onto the scene, which is never recomposed in the loop, so the
        // frames build up.
        work.alpha = 64;
        drawSurface(work, g.sceneSurface, nullptr, 0, 0, screenSize(e));
        work.alpha = -1;
        e.frame.showFrom(g.sceneSurface, whole);
        endFrame(e, start, duration / 27);
    }
    for (Surface* s : {&g.displaySurface, &g.sceneSurface, &g.bgSurface}) s->fill(0, 0, w, h, 0xFFFFFF);
    e.frame.showFrom(g.sceneSurface, whole);
}

// y0 is 0 at the centre column and grows towards the edges; the middle h - 2 × y0 rows of each
// column are stretched to full height.
void panoramaTest(Engine& e) {
    compose(e, nullptr);
    Surface& scene = e.gfx.sceneSurface;
    const ClipRect whole = wholeScreen(e);
    const int w = whole.right + 1, h = whole.bottom + 1;
    Surface column;
    column.createBlank(1, h);
    for (int x = 0; x < w; ++x) {
        const double c = std::cos((x - w / 2) * 3.14 / w);
        const int y0 = std::abs(static_cast<int>(w * (1 - c) * 0.041666666666666664));
        if (2 * y0 >= h) continue;
        // The column is copied out first because the stretch writes back into the same scene
        // column it reads.
        column.copyFrom(0, 0, 1, h, scene, x, 0);
        stretchSmooth(column, {0, y0, 1, h - 2 * y0}, scene, {x, 0, 1, h});
    }
    e.frame.showFrom(scene, whole);
}

}  // namespace vm

// Mosaic out (16) and in (17), and the hold (90).
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine.h"
#include "graphics/effects_run.h"
#include "graphics/scene.h"

namespace vm {

namespace {

// Paints every s × s block of `to` inside the rectangle with the colour of
// the block's first pixel in `from`; blocks are counted from the first stored
// row (the bottom of the screen) and the left edge.
void pixelate(Surface& to, const Surface& from, int s, const ClipRect& r) {
    const DibImage& src = from.image;
    DibImage& dst = to.image;
    // Stored rows of the rectangle: bottom-up indices.
    const int rowLo = dst.height - 1 - r.bottom, rowHi = dst.height - 1 - r.top;
    for (int by = rowLo / s * s; by <= rowHi; by += s) {
        const int j0 = std::max(by, rowLo), j1 = std::min(by + s - 1, rowHi);
        for (int bx = r.left / s * s; bx <= r.right; bx += s) {
            const int i0 = std::max(bx, r.left), i1 = std::min(bx + s - 1, r.right);
            const uint8_t* colour = src.bits.data() + static_cast<size_t>(by) * src.stride + 3 * static_cast<size_t>(bx);
            for (int j = j0; j <= j1; ++j) {
                uint8_t* p = dst.bits.data() + static_cast<size_t>(j) * dst.stride + 3 * static_cast<size_t>(i0);
                for (int i = i0; i <= i1; ++i, p += 3) std::memcpy(p, colour, 3);
            }
        }
    }
}

}  // namespace

void mosaicEffect(EffectRun& run, bool in) {
    Engine& e = run.e;
    const bool small = run.width < 640;
    std::vector<int> sizes = {5, 10, 20, 40, 80};
    if (!small) sizes.push_back(160);
    if (in) std::reverse(sizes.begin(), sizes.end());
    const int64_t frame = small ? run.duration / 5 : run.duration / 10;
    // Mosaic in keeps to the rectangle; mosaic out covers the whole screen.
    const ClipRect area = in ? run.rect : run.screenRect();
    run.work().copyFrom(0, 0, run.width, run.height, in ? run.scene() : run.display(), 0, 0);
    for (int s : sizes) {
        const uint32_t start = e.platform.now();
        pixelate(run.display(), run.work(), s, area);
        e.frame.showFrom(run.display(), area);
        endFrame(e, start, frame);
    }
    if (in) return;
    // The old picture stays pixelated until the next display step redraws it all.
    pauseFor(e, e.scene.effects.blank);
    addWholeScreenDirty(e);
}

void holdEffect(EffectRun& run) {
    Engine& e = run.e;
    const ClipRect whole = run.screenRect();
    run.work().copyFrom(0, 0, run.width, run.height, run.display(), 0, 0);
    for (int i = 0; i < 10; ++i) {
        const uint32_t start = e.platform.now();
        e.frame.showFrom(run.display(), whole);
        endFrame(e, start, run.duration / 10);
    }
    pauseFor(e, e.scene.effects.blank);
    addWholeScreenDirty(e);
}

}  // namespace vm

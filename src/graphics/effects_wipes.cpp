// Effects that copy whole columns or rows of the scene straight into the
// window: shutters (2-5), soft wipes (6-9) and slides (11-14).
#include <algorithm>
#include <cstring>

#include "engine.h"
#include "graphics/effects_run.h"
#include "graphics/scene.h"

namespace vm {

namespace {

// One-pixel column x (or row y when vertical) of the rectangle, scene to window.
void copyLine(EffectRun& run, bool vertical, int at) {
    const ClipRect& r = run.rect;
    if (vertical)
        run.frame().copyFrom(r.left, at, r.right - r.left + 1, 1, run.scene(), r.left, at);
    else
        run.frame().copyFrom(at, r.top, 1, r.bottom - r.top + 1, run.scene(), at, r.top);
}

// The part of the rectangle between lines first..last (inclusive).
ClipRect band(const ClipRect& r, bool vertical, int first, int last) {
    if (vertical) return {r.left, first, r.right, last};
    return {first, r.top, last, r.bottom};
}

}  // namespace

void shutterEffect(EffectRun& run, bool vertical, bool reverse) {
    const ClipRect& r = run.rect;
    const int lo = vertical ? r.top : r.left, hi = vertical ? r.bottom : r.right;
    for (int i = 0; i < 16; ++i) {
        const uint32_t start = run.e.platform.now();
        const int k = reverse ? 15 - i : i;
        for (int at = lo + k; at <= hi; at += 16) copyLine(run, vertical, at);
        if (lo + k <= hi) run.e.frame.show(band(r, vertical, lo + k, hi));
        endFrame(run.e, start, run.duration / 16);
    }
}

void softWipeEffect(EffectRun& run, bool vertical, bool reverse) {
    const ClipRect& r = run.rect;
    const int lo = vertical ? r.top : r.left, hi = vertical ? r.bottom : r.right;
    const int limit = vertical ? run.height * 1010 / 480 - 1 : run.width * 1170 / 640 - 1;
    const int64_t frame = vertical ? int64_t(run.duration) * run.height / 20160
                                   : int64_t(run.duration) * run.width / 30720;
    // Each frame copies 24 lines 23 apart, ending at p: over all frames every
    // line is copied once, the wipe edge soft and dithered.
    for (int p = reverse ? limit : 0; reverse ? p >= 0 : p <= limit; p += reverse ? -24 : 24) {
        const uint32_t start = run.e.platform.now();
        for (int i = 0; i < 24; ++i) {
            const int at = p - 23 * i;
            if (at >= lo && at <= hi) copyLine(run, vertical, at);
        }
        const int first = std::max(lo, p - 23 * 23), last = std::min(hi, p);
        if (first <= last) run.e.frame.show(band(r, vertical, first, last));
        endFrame(run.e, start, frame);
    }
}

namespace {

// Moves the whole window picture by `step` pixels (positive: right or down).
void scrollShown(Surface& shown, bool vertical, int step) {
    DibImage& img = shown.image;
    if (vertical) {
        // Rows are stored bottom-up: moving the picture down moves the bytes towards the start.
        const size_t bytes = static_cast<size_t>(img.height - std::abs(step)) * img.stride;
        const size_t offset = static_cast<size_t>(std::abs(step)) * img.stride;
        if (step > 0) std::memmove(img.bits.data(), img.bits.data() + offset, bytes);
        else std::memmove(img.bits.data() + offset, img.bits.data(), bytes);
        return;
    }
    const size_t bytes = static_cast<size_t>(img.width - std::abs(step)) * 3, offset = static_cast<size_t>(std::abs(step)) * 3;
    for (int y = 0; y < img.height; ++y) {
        uint8_t* row = img.row(y);
        if (step > 0) std::memmove(row + offset, row, bytes);
        else std::memmove(row, row + offset, bytes);
    }
}

}  // namespace

void slideEffect(EffectRun& run, bool vertical, bool reverse) {
    const int step = vertical ? 6 : 8;
    const int extent = vertical ? run.height : run.width;
    const int64_t frame = vertical ? int64_t(run.duration) * run.height / 38400
                                   : int64_t(run.duration) * run.width / 51200;
    const ClipRect whole = run.screenRect();
    Surface& shown = run.frame();
    // Forward: the scene enters from the left (top), its last strip first.
    for (int n = reverse ? 0 : extent - step; reverse ? n <= extent - step : n >= 0; n += reverse ? step : -step) {
        const uint32_t start = run.e.platform.now();
        scrollShown(shown, vertical, reverse ? -step : step);
        const int to = reverse ? extent - step : 0;
        if (vertical) shown.copyFrom(0, to, run.width, step, run.scene(), 0, n);
        else shown.copyFrom(to, 0, step, run.height, run.scene(), n, 0);
        run.e.frame.show(whole);
        endFrame(run.e, start, frame);
    }
}

}  // namespace vm

// Effects that mix the old and the new picture per pixel: crossfade (10),
// mask wipe (15) and soft mask (18).
#include <algorithm>
#include <vector>

#include "engine.h"
#include "graphics/effects_run.h"
#include "graphics/mul_table.h"
#include "graphics/scene.h"
#include "graphics/image_loader.h"

namespace vm {

namespace {

// Rows of the rectangle as byte ranges of the three pictures (same layout).
struct RowBytes {
    size_t begin, end;  // offsets into the bits of a screen-size picture
};

RowBytes rowBytes(const EffectRun& run, int y) {
    const DibImage& img = run.display().image;
    // Bitmaps are stored bottom-up, so screen row y is stored row height - 1 - y; with height 480,
    // y = 0 is stored row 479. The end offset is exclusive.
    const size_t row = static_cast<size_t>(img.height - 1 - y) * img.stride;
    return {row + 3 * static_cast<size_t>(run.rect.left), row + 3 * static_cast<size_t>(run.rect.right + 1)};
}

// work = after × a + before × (255 − a) on the bytes of one parity.
void crossfadeBytes(const EffectRun& run, int level, size_t parity) {
    const uint8_t* before = run.display().image.bits.data();
    const uint8_t* after = run.scene().image.bits.data();
    uint8_t* work = run.work().image.bits.data();
    const auto& up = mulTable[level];
    const auto& down = mulTable[255 - level];
    auto mixRange = [&](size_t begin, size_t end) {
        // Parity is taken by absolute byte offset, not by pixel: with begin 30 and parity 1 the
        // first byte mixed is 31, then every second byte.
        for (size_t i = begin + ((begin & 1) != parity); i < end; i += 2)
            work[i] = static_cast<uint8_t>(up[after[i]] + down[before[i]]);
    };
    // A whole-screen rectangle is mixed as one range over all image bytes, row padding included.
    if (run.wholeScreen()) {
        mixRange(0, run.display().image.imageBytes());
        return;
    }
    for (int y = run.rect.top; y <= run.rect.bottom; ++y) {
        const RowBytes b = rowBytes(run, y);
        mixRange(b.begin, b.end);
    }
}

void copyRect(Surface& to, const Surface& from, const ClipRect& r) {
    to.copyFrom(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, from, r.left, r.top);
}

// The next threshold of the mask effects: as many levels as `levelMs` fit
// into the frame; when none, the frame is stretched to one level.
int nextLevelSteps(EffectRun& run, uint32_t start, int levelMs) {
    Engine& e = run.e;
    pumpAfterFrame(e);
    const int64_t elapsed = int64_t(e.platform.now() - start);
    // A `levelMs` of zero or less counts as 1; the cap of 2^20 keeps the thresholds' sums from
    // overflowing. Example: levelMs 3 and 10 ms elapsed give 3 levels.
    const int64_t steps = elapsed / std::max(1, levelMs);
    if (steps > 0) return static_cast<int>(std::min<int64_t>(steps, 1 << 20));
    // The frame took less than one level: waits out the rest of `levelMs` and advances by one.
    pauseUntil(e, start, levelMs);
    return 1;
}

}  // namespace

void crossfadeFrame(EffectRun& run, int level, size_t frame) {
    // Half the bytes per frame, odd positions first, alternating after.
    crossfadeBytes(run, level, (frame & 1) == 0 ? 1 : 0);
    // The work surface is shown, not the display, so the display keeps the old picture and serves
    // as the unchanging "before" for every frame.
    run.e.frame.showFrom(run.work(), run.rect);
}

void crossfadeEffect(EffectRun& run) {
    Engine& e = run.e;
    // The bytes not mixed in the first frame then show the old picture.
    copyRect(run.work(), run.display(), run.rect);
    const int duration = run.duration;
    int level = 1;
    for (size_t frame = 0;; ++frame) {
        const uint32_t start = e.platform.now();
        crossfadeFrame(run, level, frame);
        // The frame at level 255 is always drawn before the loop ends; the finish copy in
        // runEffect then shows the scene itself.
        if (level == 255) break;
        pumpAfterFrame(e);
        const int64_t elapsed = int64_t(e.platform.now() - start);
        // Example: duration 1000 and a 40 ms frame give 40 × 256 / 1000 = 10 levels; a zero
        // duration jumps straight to 255.
        int64_t step = duration > 0 ? elapsed * 256 / duration : 255;
        if (step == 0) {
            // A frame faster than one level waits until duration / 256 ms have passed, then
            // advances by a single level.
            pauseUntil(e, start, duration / 256);
            step = 1;
        }
        level = static_cast<int>(std::min<int64_t>(255, level + step));
    }
}

void tileMaskOverWork(EffectRun& run) {
    Surface mask;
    // The mask is tiled from (0, 0) over the whole work surface, not just the rectangle, so
    // thresholds line up with screen positions; the first byte of each pixel is used as the
    // threshold.
    loadImage(run.e, mask, run.mask);
    mask.mode = TransMode::copy;
    const int cw = mask.drawnCellWidth(), ch = mask.image.height;
    Surface& work = run.work();
    if (!mask.hasPicture() || cw <= 0 || ch <= 0) {
        // Nothing to tile: every pixel counts as darkest and changes first.
        work.fill(0, 0, run.width, run.height, 0);
        return;
    }
    for (int y = 0; y < run.height; y += ch)
        for (int x = 0; x < run.width; x += cw) work.copyFrom(x, y, cw, ch, mask, 0, 0);
}

void maskWipeEffect(EffectRun& run) {
    tileMaskOverWork(run);
    Engine& e = run.e;
    uint8_t* display = run.display().image.bits.data();
    const uint8_t* scene = run.scene().image.bits.data();
    uint8_t* mask = run.work().image.bits.data();
    // A pixel changes once its mask byte is at most t and is then marked 255, which no t below 255
    // reaches again; pixels whose mask byte is 255 are left for the finish copy.
    for (int t = 1; t < 255;) {
        const uint32_t start = e.platform.now();
        for (int y = run.rect.top; y <= run.rect.bottom; ++y) {
            const RowBytes b = rowBytes(run, y);
            for (size_t i = b.begin; i < b.end; i += 3) {
                if (mask[i] > t) continue;
                display[i] = scene[i];
                display[i + 1] = scene[i + 1];
                display[i + 2] = scene[i + 2];
                mask[i] = 255;  // done once
            }
        }
        e.frame.showFrom(run.display(), run.rect);
        t += nextLevelSteps(run, start, run.duration / 256);
    }
}

void softMaskEffect(EffectRun& run) {
    tileMaskOverWork(run);
    Engine& e = run.e;
    Surface before;
    // The display is overwritten frame by frame, so the old picture is kept here for mixing.
    before.createBlank(run.width, run.height);
    copyRect(before, run.display(), run.rect);
    // One flag per screen pixel, indexed top-down by y while the bytes are addressed bottom-up.
    std::vector<uint8_t> finished(static_cast<size_t>(run.width) * run.height, 0);
    uint8_t* display = run.display().image.bits.data();
    const uint8_t* old = before.image.bits.data();
    const uint8_t* scene = run.scene().image.bits.data();
    const uint8_t* mask = run.work().image.bits.data();
    // A pixel with mask m starts mixing at t = m + 1 with weight 1 and is copied outright once t -
    // m exceeds 254; with m = 100 that happens at t = 355, and mask 255 finishes at t = 510.
    for (int t = 1; t <= 511;) {
        const uint32_t start = e.platform.now();
        for (int y = run.rect.top; y <= run.rect.bottom; ++y) {
            const RowBytes b = rowBytes(run, y);
            uint8_t* done = finished.data() + static_cast<size_t>(y) * run.width + run.rect.left;
            for (size_t i = b.begin; i < b.end; i += 3, ++done) {
                if (*done) continue;
                const int d = t - mask[i];
                if (d <= 0) continue;
                if (d > 254) {
                    display[i] = scene[i];
                    display[i + 1] = scene[i + 1];
                    display[i + 2] = scene[i + 2];
                    *done = 1;
                    continue;
                }
                for (size_t k = i; k < i + 3; ++k) display[k] = mixByte(scene[k], old[k], d);
            }
        }
        e.frame.showFrom(run.display(), run.rect);
        // Twice as many levels as the mask wipe, so each one gets duration / 512 ms.
        t += nextLevelSteps(run, start, run.duration / 512);
    }
}

}  // namespace vm

// What the effect algorithms share: the run's settings, frame pacing on the
// platform clock, and the surfaces they read and write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/surface.h"

namespace vm {

struct Engine;

struct EffectRun {
    Engine& e;
    int duration;       // ms, after the speed and skip rules
    std::string mask;   // mask image tag (types 15 and 18)
    ClipRect rect;      // clipped to the screen
    int width, height;  // screen size

    Surface& display() const;
    Surface& scene() const;
    Surface& work() const;
    Surface& frame() const;  // what the window shows
    bool wholeScreen() const { return rect.left == 0 && rect.top == 0 && rect.right == width - 1 && rect.bottom == height - 1; }
    ClipRect screenRect() const { return {0, 0, width - 1, height - 1}; }
};

// Frame pacing: every frame notes the clock at its start, pumps the window
// messages once after drawing, and sleeps (pumping) for the rest of its
// frame time; a late frame is not made up.
void pumpAfterFrame(Engine& e);
void pauseUntil(Engine& e, uint32_t start, int64_t ms);
void endFrame(Engine& e, uint32_t start, int64_t frameMs);
void pauseFor(Engine& e, int64_t ms);

// The effect families (one file each).
void shutterEffect(EffectRun& run, bool vertical, bool reverse);
void softWipeEffect(EffectRun& run, bool vertical, bool reverse);
void slideEffect(EffectRun& run, bool vertical, bool reverse);
void crossfadeEffect(EffectRun& run);
// One frame of the crossfade at a level: computes its half of the bytes into
// the work surface and shows it.
void crossfadeFrame(EffectRun& run, int level, size_t frame);
void maskWipeEffect(EffectRun& run);
void softMaskEffect(EffectRun& run);
void mosaicEffect(EffectRun& run, bool in);
void holdEffect(EffectRun& run);

// Loads the mask tag (mode copy) and repeats its first cell over the work surface.
void tileMaskOverWork(EffectRun& run);

}  // namespace vm

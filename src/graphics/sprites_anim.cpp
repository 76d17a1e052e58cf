// Sprite animation: the ticker every waiting loop calls, `spwait`, and the
// transparency test of button hit tests.
#include <algorithm>

#include "engine.h"
#include "graphics/effects.h"
#include "graphics/pixel_source.h"
#include "graphics/scene.h"
#include "shell/shell.h"

namespace vm {

namespace {

// A fixed cellInterval wins unless it is -1; otherwise the cell's own time is used, with the cell
// clamped into cellTimes (cell 5 with three times reads times[2]), and having no times at all
// gives 0.
int dueTime(const Surface& s) {
    if (s.cellInterval != -1) return s.cellInterval;
    if (s.cellTimes.empty()) return 0;
    const size_t i = static_cast<size_t>(std::clamp(s.cell, 0, static_cast<int>(s.cellTimes.size()) - 1));
    return s.cellTimes[i];
}

}  // namespace

bool advanceAnimation(Surface& s, uint32_t now) {
    // Unsigned subtraction keeps the elapsed time right across a clock wrap, and a step needs
    // strictly more than the due time; a single cell never animates.
    if (s.cellCount < 2 || now - s.animStartTime <= static_cast<uint32_t>(dueTime(s))) return false;
    const int step = s.animStep;
    const int next = s.cell + step;
    if (next >= 0 && next < s.cellCount) {
        s.cell = next;
    } else if (s.animMode == 0) {
        s.cell = 0;
    } else if (s.animMode == 1) {
        // One-shot: rests on the last cell, never redrawn again.
        s.cell = s.cellCount - 1;
        return false;
    } else if (s.animMode == 2) {
        s.animStep = -step;
        s.cell = next - 2 * step;
    }
    s.animStartTime = now;
    return true;
}

void animateTick(Engine& e) {
    SceneState& s = e.scene;
    const uint32_t now = e.platform.now();
    bool marked = false;
    for (int n = 0; n < SceneState::kSprites; ++n) {
        Sprite& sprite = s.sprites[static_cast<size_t>(n)];
        if (!sprite.defined() || !sprite.visible) continue;
        if (sprite.isLayer()) {
            // A layer sprite passes the number after '*' to the plug-in ("*3" gives 3), and a true
            // answer marks the whole screen.
            if (e.gfx.plugins->tickLayer(e, std::atoi(sprite.tag.c_str() + 1), now)) {
                addWholeScreenDirty(e);
                marked = true;
            }
        } else if (advanceAnimation(sprite.surface, now)) {
            addSpriteDirty(e, n);
            marked = true;
        }
    }
    for (int slot = 0; slot < 3; ++slot) {
        StandingPicture& picture = s.standing[static_cast<size_t>(slot)];
        if (picture.defined() && advanceAnimation(picture.surface, now)) {
            addStandingDirty(e, slot);
            marked = true;
        }
    }
    // Everything marked in this pass is refreshed at once.
    if (marked) refreshDirty(e);
}

namespace {

// One 1 ms step of a wait that animations end.
void animationWaitStep(Engine& e) {
    pumpMessage(e);
    animateTick(e);
}

void waitMs(Engine& e, int64_t ms) {
    const uint32_t start = e.platform.now();
    while (int64_t(e.platform.now() - start) < ms) animationWaitStep(e);
}

}  // namespace

void waitForSpriteAnimation(Engine& e, int n) {
    Sprite& sprite = spriteAt(e, n);
    Surface& s = sprite.surface;
    // Only a shown picture of several cells in modes 0-2 ever gets there;
    // anything else would wait for ever.
    if (!sprite.defined() || !sprite.visible || sprite.isLayer() || s.cellCount < 2 || s.animMode < 0 ||
        s.animMode > 2)
        return;
    const int last = s.cellCount - 1;
    // A looping sprite still on cell 0 must first leave it, or mode 2 would end at once.
    if (s.animMode != 1 && s.cell == 0)
        while (s.cell == 0) animationWaitStep(e);
    if (s.animMode == 1) {
        while (s.cell < last) animationWaitStep(e);
        // For a one-shot sprite, once the last cell is reached the wait also covers that cell's
        // time.
        waitMs(e, dueTime(s));
        return;
    }
    if (s.animMode == 0)
        while (s.cell != last) animationWaitStep(e);
    else
        while (s.cell != 0) animationWaitStep(e);
    // Hold the cell for its time, then let the next tick move it at once.
    const int interval = dueTime(s);
    const int saved = s.cellInterval;
    // The large interval stops the ticks inside waitMs from moving the cell during the hold;
    // setting animStartTime to 0 afterwards makes the next tick due at once.
    s.cellInterval = 99999;
    waitMs(e, interval);
    s.cellInterval = saved;
    s.animStartTime = 0;
}

bool isTransparentAt(const Surface& s, int x, int y) {
    const DibImage& img = s.image;
    const int depth = drawableDepth(img);
    if (!s.hasPicture() || depth == 0 || y < 0 || y >= img.height) return false;
    const int cell = std::clamp(s.cell, 0, s.cellCount - 1);
    // This is the column of x in the current cell: cell 1 with full width 40, at x 5, is column
    // 45.
    const int col = x + cell * s.fullCellWidth();
    if (s.mode == TransMode::alpha) {
        const int maskCol = col + s.drawnCellWidth();
        if (depth != 24 || maskCol < 0 || maskCol >= img.width) return false;
        // In alpha mode the mask sits drawnCellWidth to the right, and a blue mask byte over 240
        // counts as transparent.
        return img.row(y)[3 * maskCol] > 240;
    }
    // Copy mode and columns off the image are never transparent.
    if (s.mode == TransMode::copy || col < 0 || col >= img.width) return false;
    const auto key = transparentKey(s, 0, img.width - 1);
    const uint32_t value = depth == 24 ? sourceRow<24>(img, y).key(col) : sourceRow<8>(img, y).key(col);
    return key && value == *key;
}

}  // namespace vm

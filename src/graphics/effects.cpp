// The effect engine: speed and skip rules, the dispatch by type, the finish.
#include "graphics/effects.h"

#include <algorithm>

#include "engine.h"
#include "graphics/effects_run.h"
#include "graphics/scene.h"
#include "platform/common/sjis_literal.h"
#include "shell/shell.h"

namespace vm {

Surface& EffectRun::display() const { return e.gfx.displaySurface; }
Surface& EffectRun::scene() const { return e.gfx.sceneSurface; }
Surface& EffectRun::work() const { return e.gfx.workSurface; }
Surface& EffectRun::frame() const { return e.frame.picture(); }

void pumpAfterFrame(Engine& e) { pumpMessage(e); }

// Pumps messages until `ms` milliseconds have passed since `start` on the platform clock; a zero
// or negative `ms` returns at once without pumping.
void pauseUntil(Engine& e, uint32_t start, int64_t ms) {
    while (int64_t(e.platform.now() - start) < ms) pumpMessage(e);
}

// Pumps at least once even when the frame already took longer than `frameMs`, so messages are
// handled on every frame.
void endFrame(Engine& e, uint32_t start, int64_t frameMs) {
    pumpAfterFrame(e);
    pauseUntil(e, start, frameMs);
}

void pauseFor(Engine& e, int64_t ms) { pauseUntil(e, e.platform.now(), ms); }

namespace {

// Types 1 to 18 and 90 are the ones runFrames dispatches; type 99 is taken before this check is
// made.
bool knownType(int type) { return (type >= 1 && type <= 18) || type == 90; }

void copySceneToWindow(Engine& e, const ClipRect& r) {
    Surface& display = e.gfx.displaySurface;
    // The rectangle is inclusive, hence the +1 in width and height; afterwards the display equals
    // the scene there and that part of the window is shown.
    display.copyFrom(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, e.gfx.sceneSurface, r.left, r.top);
    e.frame.showFrom(display, r);
}

void runPluginEffect(Engine& e, int duration, const std::string& argument, ClipRect r, bool instant) {
    // Example: "fade/10" gives library "fade" and parameters "10"; with no slash the whole string
    // is the library and the parameters are empty.
    const size_t slash = argument.find('/');
    const std::string library = argument.substr(0, slash);
    const std::string parameters = slash == std::string::npos ? std::string() : argument.substr(slash + 1);
    // A rectangle that misses the screen is replaced by a value-initialized one, and the copy and
    // pause below still run.
    if (!clipToScreen(e, r)) r = {};
    // When instant the plug-in is not called at all; the scene is copied straight to the window.
    if (!instant) {
        if (!e.gfx.plugins->runEffect(e, library, parameters, duration, r))
            e.scriptError(sj("エラー"), sj("エフェクトプラグイン") + library + sj("が使えません。"));
    }
    copySceneToWindow(e, r);
    pauseFor(e, e.scene.effects.blank);
    e.scene.dirty = {};
}

// Runs the type's frames; false when the type ends without the finish copy.
bool runFrames(EffectRun& run, int type) {
    // Types 16 and 90 return false because they leave the display as they drew it and mark the
    // whole screen dirty themselves; type 1 draws no frames and goes straight to the finish copy.
    switch (type) {
    case 1: return true;
    case 2: case 3: shutterEffect(run, false, type == 3); return true;
    case 4: case 5: shutterEffect(run, true, type == 5); return true;
    case 6: case 7: softWipeEffect(run, false, type == 7); return true;
    case 8: case 9: softWipeEffect(run, true, type == 9); return true;
    case 10: crossfadeEffect(run); return true;
    case 11: case 12: slideEffect(run, false, type == 12); return true;
    case 13: case 14: slideEffect(run, true, type == 14); return true;
    case 15: maskWipeEffect(run); return true;
    case 16: mosaicEffect(run, false); return false;
    case 17: mosaicEffect(run, true); return true;
    case 18: softMaskEffect(run); return true;
    case 90: holdEffect(run); return false;
    default: return true;
    }
}

}  // namespace

void runEffect(Engine& e, int type, int duration, const std::string& mask, const ClipRect* rect) {
    const EffectSettings& fx = e.scene.effects;
    // Example: duration 800 with speed 1 while skipping without cut becomes 800 / 2 = 400, then
    // 400 / 8 = 50.
    const bool skip = skipping(e);  // skip mode or the skip key
    const bool instant = fx.speed == 2 || (skip && fx.cut);
    if (fx.speed == 1) duration /= 2;
    if (skip && !fx.cut) duration /= 8;
    const ClipRect whole = wholeScreen(e);
    // The plug-in type is handled before the type checks, and the mask string serves as its
    // argument.
    if (type == 99) {
        runPluginEffect(e, duration, mask, rect ? *rect : whole, instant);
        return;
    }
    if (type == -1) e.scriptError(sj("エラー"), sj("未定義のエフェクトを使いました"));
    if (type == 0) return;
    if (!knownType(type))
        e.scriptError(sj("エラー"), sj("不正なエフェクト番号です。EFFECT命令をチェックしてください。"));
    ClipRect r = rect ? *rect : whole;
    // Emptied before clipping, so the dirty rectangle is empty even when the rectangle misses the
    // screen.
    e.scene.dirty = {};
    if (!clipToScreen(e, r)) return;
    // Instant effects become type 1: only the finish copy, and no blank pause.
    if (instant) type = 1;
    // A negative duration becomes 0; the run's width and height come from the whole-screen
    // rectangle.
    EffectRun run{e, std::max(duration, 0), mask, r, whole.right + 1, whole.bottom + 1};
    if (!runFrames(run, type)) return;
    copySceneToWindow(e, r);
    if (type != 1) pauseFor(e, fx.blank);
}

}  // namespace vm

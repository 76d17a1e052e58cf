// The scene model's life cycle, the dirty rectangle and the window picture.
#include "graphics/scene.h"

#include <algorithm>
#include <string>

#include "engine.h"
#include "graphics/effects.h"
#include "platform/common/sjis_literal.h"

namespace vm {

void initScene(Engine& e) {
    const ScreenSize screen = screenSize(e);
    e.scene = SceneState{};
    SceneState& s = e.scene;
    s.standingCentre = {screen.width / 4, screen.width / 2, 3 * (screen.width / 4)};
    s.standingBaseline = screen.height;
    s.shown.createBlank(screen.width, screen.height);
}

void resetScene(Engine& e) {
    SceneState& s = e.scene;
    GraphicsState& g = e.gfx;
    const ClipRect all = wholeScreen(e);
    for (Surface* screen : {&g.displaySurface, &g.sceneSurface, &g.bgSurface, &g.textLayerSurface})
        screen->fill(0, 0, all.right + 1, all.bottom + 1, 0);
    s.bgTag = "black";
    for (Sprite& sprite : s.sprites) {
        sprite.tag.clear();
        sprite.x = sprite.y = 0;
        sprite.surface.reset();
    }
    for (StandingPicture& picture : s.standing) {
        picture.tag.clear();
        picture.surface.reset();
    }
    s.bars.fill(Bar{});
    s.numbers.fill(NumberDisplay{});
    s.negaMode = 0;
    s.monoOn = false;
    s.humanOrder.clear();
    s.dirty = {};
    showOnWindow(e, g.displaySurface, all);
}

ClipRect wholeScreen(const Engine& e) {
    const ScreenSize screen = screenSize(e);
    return {0, 0, screen.width - 1, screen.height - 1};
}

void addDirty(Engine& e, int x1, int y1, int x2, int y2) {
    ClipRect& d = e.scene.dirty;
    if (d.left == 0 && d.top == 0 && d.right == 0 && d.bottom == 0) {
        d = {x1, y1, x2, y2};
    } else {
        d.left = std::min(d.left, x1);
        d.top = std::min(d.top, y1);
        d.right = std::max(d.right, x2);
        d.bottom = std::max(d.bottom, y2);
    }
    const ScreenSize screen = screenSize(e);
    d.left = std::max(d.left, 0);
    d.top = std::max(d.top, 0);
    d.right = std::min(d.right, screen.width - 1);
    d.bottom = std::min(d.bottom, screen.height - 1);
}

void addWholeScreenDirty(Engine& e) {
    const ClipRect all = wholeScreen(e);
    addDirty(e, all.left, all.top, all.right, all.bottom);
}

namespace {

void addPictureDirty(Engine& e, const Surface& s, int x, int y) {
    // Sums in 64 bits: a far-off position must not wrap around onto the screen.
    const int64_t right = int64_t(x) + s.drawnCellWidth() + 1, bottom = int64_t(y) + s.image.height + 1;
    addDirty(e, x, y, static_cast<int>(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX)),
             static_cast<int>(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX)));
}

}  // namespace

void addSpriteDirty(Engine& e, int n) {
    const Sprite& sprite = e.scene.sprites.at(static_cast<size_t>(n));
    if (sprite.isLayer()) {
        addWholeScreenDirty(e);
        return;
    }
    addPictureDirty(e, sprite.surface, sprite.x, sprite.y);
}

void addStandingDirty(Engine& e, int slot) {
    const StandingPicture& picture = e.scene.standing.at(static_cast<size_t>(slot));
    addPictureDirty(e, picture.surface, picture.x, picture.y);
}

ClipRect dirtyRect(const Engine& e) { return e.scene.dirty; }

void refreshDirty(Engine& e) { displayDirty(e, 1, 0, {}); }

void displayDirty(Engine& e, int type, int duration, const std::string& mask) {
    if (type == 0) return;
    const ClipRect rect = dirtyRect(e);
    compose(e, &rect);
    runEffect(e, type, duration, mask, &rect);
}

void displayWithEffect(Engine& e) {
    Reader& r = e.reader;
    const int n = r.intExpr();
    if (!r.commaFollows()) {
        const EffectDef* def = n >= 0 && n < 256 ? &e.scene.effects.slots[static_cast<size_t>(n)] : nullptr;
        if (!def) e.scriptError(sj("エラー"), sj("未定義のエフェクトを使いました"));
        displayDirty(e, def->type, def->duration, def->mask);
        return;
    }
    r.expectComma();
    const int duration = r.intExpr();
    std::string mask;
    if (r.commaFollows()) {
        r.expectComma();
        mask = r.strExpr();
    }
    displayDirty(e, n, duration, mask);
}

void presentShown(Engine& e, const ClipRect& rect) {
    const Rect area{rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1};
    if (!area.empty()) e.platform.present(pixelView(e.scene.shown), area);
}

void showOnWindow(Engine& e, const Surface& frame, const ClipRect& rect) {
    if (&frame != &e.scene.shown)
        e.scene.shown.copyFrom(rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1, frame,
                               rect.left, rect.top);
    presentShown(e, rect);
}

bool skipKeyHeld(Engine& e) {
    if (!e.platform.keyDown(key::Ctrl)) return false;
    return !e.interp.ctrlAlt || e.platform.keyDown(key::Alt);
}

Sprite& spriteAt(Engine& e, int n) {
    if (n < 0 || n >= SceneState::kSprites)
        e.scriptError(sj("エラー"), sj("スプライト番号が範囲外です（0～999）：") + std::to_string(n));
    return e.scene.sprites[static_cast<size_t>(n)];
}

}  // namespace vm

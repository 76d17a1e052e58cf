// The scene model's life cycle, the dirty rectangle and the window picture.
#include "graphics/scene.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine.h"
#include "graphics/effects.h"
#include "platform/common/sjis_literal.h"

namespace vm {

// The whole scene state is replaced before the defaults are set. For example, on a 640-wide,
// 480-high screen the centres become 160, 320 and 480 and the baseline 480, so standing pictures
// stand on the bottom edge.
void initScene(Engine& e) {
    const ScreenSize screen = screenSize(e);
    e.scene = SceneState{};
    SceneState& s = e.scene;
    s.standingCentre = {screen.width / 4, screen.width / 2, 3 * (screen.width / 4)};
    s.standingBaseline = screen.height;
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
    // An all-zero rectangle is the "nothing marked" state that addDirty tests for.
    s.dirty = {};
    // The black display is pushed to the window at once, without a compose or effect.
    e.frame.showFrom(g.displaySurface, all);
}

ClipRect wholeScreen(const Engine& e) {
    const ScreenSize screen = screenSize(e);
    return {0, 0, screen.width - 1, screen.height - 1};
}

bool clipToScreen(const Engine& e, ClipRect& r) {
    const ClipRect all = wholeScreen(e);
    // Each edge is clamped separately. For example, left -5 and right 700 on a 640-wide screen
    // become 0 and 639.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, all.right);
    r.bottom = std::min(r.bottom, all.bottom);
    return r.left <= r.right && r.top <= r.bottom;
}

void addDirty(Engine& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // Far-off values (sums of script numbers) are brought near the screen
    // first; the union is then clamped to it.
    const auto near = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, INT32_MAX)); };
    ClipRect& d = e.scene.dirty;
    // The first mark replaces the empty rectangle instead of being joined with pixel (0,0).
    if (d.left == 0 && d.top == 0 && d.right == 0 && d.bottom == 0) {
        // near keeps values within -1..INT32_MAX, so -5000000000 becomes -1 and then 0 after the
        // screen clamp below.
        d = {near(x1), near(y1), near(x2), near(y2)};
    } else {
        d.left = std::min(d.left, near(x1));
        d.top = std::min(d.top, near(y1));
        d.right = std::max(d.right, near(x2));
        d.bottom = std::max(d.bottom, near(y2));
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
    // The mark spans the drawn cell width and the image height, reaching one pixel past each on
    // the right and bottom.
    addDirty(e, x, y, int64_t(x) + s.drawnCellWidth() + 1, int64_t(y) + s.image.height + 1);
}

}  // namespace

void addSpriteDirty(Engine& e, int n) {
    const Sprite& sprite = e.scene.sprites.at(static_cast<size_t>(n));
    // A layer sprite marks the whole screen rather than its own rectangle.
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
    // Type 0 neither composes nor shows, and the dirty rectangle is kept as it is.
    if (type == 0) return;
    const ClipRect rect = dirtyRect(e);
    // Composing comes first, so the effect shows the rebuilt scene surface for the same rectangle.
    compose(e, &rect);
    runEffect(e, type, duration, mask, &rect);
}

void displayWithEffect(Engine& e) {
    Reader& r = e.reader;
    const int n = r.intExpr();
    if (!r.commaFollows()) {
        // A single number indexes the table of 256 effect definitions; out-of-range numbers raise
        // a script error.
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

bool skipKeyHeld(Engine& e) {
    if (!e.platform.keyDown(key::Ctrl)) return false;
    // With ctrlAlt set, Ctrl alone is not enough and Alt must also be down.
    return !e.interp.ctrlAlt || e.platform.keyDown(key::Alt);
}

Sprite& spriteAt(Engine& e, int n) {
    if (n < 0 || n >= SceneState::kSprites)
        e.scriptError(sj("エラー"), sj("スプライト番号が範囲外です（0～999）：") + std::to_string(n));
    return e.scene.sprites[static_cast<size_t>(n)];
}

void setSpriteVisible(Engine& e, int n, bool visible) {
    if (n < 0 || n >= SceneState::kSprites) return;
    Sprite& s = e.scene.sprites[static_cast<size_t>(n)];
    // Undefined sprites and unchanged visibility mark nothing.
    if (!s.defined() || (s.visible != 0) == visible) return;
    s.visible = visible ? 1 : 0;
    addSpriteDirty(e, n);
}

void storeSpritePicture(Engine& e, int n, Surface& picture, int x, int y, bool visible) {
    Sprite& s = spriteAt(e, n);
    // The old area is marked before the picture is replaced, so the spot the sprite leaves is
    // redrawn too.
    if (s.defined() && s.visible) addSpriteDirty(e, n);
    s.tag = "bklg";
    s.surface = std::move(picture);
    s.surface.tag = "bklg";
    s.x = x;
    s.y = y;
    s.visible = visible ? 1 : 0;
    if (visible) addSpriteDirty(e, n);
}

}  // namespace vm

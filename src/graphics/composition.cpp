// Screen composition: the scene surface is rebuilt bottom-up inside a
// rectangle from the background, the sprites behind the standing pictures,
// the standing pictures, the front sprites, the filters, the bars and
// numbers and the text window.
#include <algorithm>
#include <cstdio>

#include "engine.h"
#include "graphics/draw.h"
#include "graphics/scene.h"
#include "platform/common/sjis_literal.h"
#include "graphics/text_window_layer.h"

namespace vm {

namespace {

// Holds everything one compose pass needs. The three flags are fixed when compose builds it, and
// run() draws the layers in order.
struct Composer {
    Engine& e;
    SceneState& s;
    Surface& scene;
    ClipRect rect;
    ScreenSize screen;
    bool spritesShown;     // not `allsphide`
    bool standingShown;    // not `allsphide`, or `noteraseman`
    bool litoHidesFront;   // `mode_lito` with the window hidden by the menu: no sprites 0-9, bars, numbers

    bool coversScreen(const Surface& pic, int x, int y) const {
        // Only a copy-mode picture can hide what lies below; int64_t keeps x plus the width from
        // overflowing.
        return pic.mode == TransMode::copy && x <= 0 && y <= 0 && int64_t(x) + pic.drawnCellWidth() >= screen.width &&
               int64_t(y) + pic.image.height >= screen.height;
    }

    bool spriteDrawn(int n) const {
        const Sprite& sprite = s.sprites[static_cast<size_t>(n)];
        // `mode_lito` with the menu hiding the window removes sprites 0-9 only; higher-numbered
        // sprites still draw.
        return spritesShown && sprite.defined() && sprite.visible && !(litoHidesFront && n <= 9);
    }

    // An opaque picture over the whole screen makes the background copy useless.
    bool backgroundHidden() const {
        for (int n = 0; n < SceneState::kSprites; ++n) {
            const Sprite& sprite = s.sprites[static_cast<size_t>(n)];
            // Layer sprites are drawn by plugins, so they never count as hiding the background; a
            // sprite also needs alpha 255.
            if (spriteDrawn(n) && !sprite.isLayer() && sprite.surface.alpha == 255 &&
                coversScreen(sprite.surface, sprite.x, sprite.y))
                return true;
        }
        if (!standingShown) return false;
        for (const StandingPicture& picture : s.standing)
            if (picture.defined() && coversScreen(picture.surface, picture.x, picture.y)) return true;
        return false;
    }

    void background() {
        const int w = rect.right - rect.left + 1, h = rect.bottom - rect.top + 1;
        const BgAlias& alias = s.bgAlias;
        // An x of -1 means no alias, and the same rectangle is copied from the background.
        if (alias.x == -1) {
            scene.copyFrom(rect.left, rect.top, w, h, e.gfx.bgSurface, rect.left, rect.top);
            return;
        }
        scene.fill(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 0);
        // With an alias, the rectangle is cleared to 0 and the background is read shifted by the
        // alias origin and clipped to its size. For example, an alias at (100, 50) with rect left
        // 120 and top 60 reads from (20, 10), at most alias.width - 20 wide.
        const int sx = rect.left - alias.x, sy = rect.top - alias.y;
        scene.copyFrom(rect.left, rect.top, std::min(w, alias.width - sx), std::min(h, alias.height - sy),
                       e.gfx.bgSurface, sx, sy);
    }

    void sprite(int n) {
        if (!spriteDrawn(n)) return;
        Sprite& sp = s.sprites[static_cast<size_t>(n)];
        if (sp.isLayer()) {
            // The number after the tag's first character picks the plugin layer.
            e.gfx.plugins->drawLayer(e, std::atoi(sp.tag.c_str() + 1), scene, rect);
            return;
        }
        drawSurface(sp.surface, scene, &rect, sp.x, sp.y, screen);
    }

    void standingPictures() {
        if (!standingShown) return;
        int order[3] = {0, 1, 2};
        if (!s.humanOrder.empty()) {
            // Only the first three letters count; the first is in front, so it is drawn last.
            for (int i = 0; i < 3; ++i) {
                const size_t at = static_cast<size_t>(2 - i);
                // Letters are folded to lower case. "rcl" gives the order l, c, r, so r, named
                // first, is drawn last. With "lc" the first slot is empty and skipped, so r is not
                // drawn at all.
                const char c = at < s.humanOrder.size() ? static_cast<char>(s.humanOrder[at] | 0x20) : '\0';
                order[i] = c == 'l' ? 0 : c == 'c' ? 1 : c == 'r' ? 2 : -1;
            }
        }
        for (int slot : order) {
            if (slot < 0) continue;
            StandingPicture& picture = s.standing[static_cast<size_t>(slot)];
            if (picture.defined()) drawSurface(picture.surface, scene, &rect, picture.x, picture.y, screen);
        }
    }

    void filters() {
        // Negative mode 1 inverts before the monochrome tint, and mode 2 inverts after it.
        if (s.negaMode == 1) scene.invertRegion(rect);
        if (s.monoOn)
            scene.toneRegion(rect, (s.monoTint >> 16) & 0xFF, (s.monoTint >> 8) & 0xFF, s.monoTint & 0xFF);
        if (s.negaMode == 2) scene.invertRegion(rect);
    }

    void bars() {
        for (const Bar& bar : s.bars) {
            if (bar.x == -1 || bar.maximum <= 0) continue;
            // The filled width is proportional: width 100, value 30 and maximum 60 fill 50 pixels.
            // int64_t keeps width times value from overflowing.
            const int64_t filled = int64_t(bar.width) * bar.value / bar.maximum;
            if (filled <= 0) continue;
            // Clipped to the rectangle so the scene outside it stays as composed.
            const int64_t left = std::max<int64_t>(bar.x, rect.left), top = std::max(bar.y, rect.top);
            const int64_t right = std::min<int64_t>(bar.x + filled, int64_t(rect.right) + 1);
            const int64_t bottom = std::min<int64_t>(int64_t(bar.y) + bar.height, int64_t(rect.bottom) + 1);
            if (left < right && top < bottom)
                scene.fill(int(left), int(top), int(right), int(bottom), bar.colour);
        }
    }

    void numbers() {
        for (const NumberDisplay& number : s.numbers) {
            if (number.x == -1) continue;
            char text[16];
            // The value is right-aligned in three columns; wider values take more.
            std::snprintf(text, sizeof text, "%3d", number.value);
            drawFontText(e, scene, rect, sj("ＭＳ ゴシック"), number.x, number.y, number.charWidth, number.charHeight, 0,
                         number.colour, -1, text);
        }
    }

    void textWindow() {
        if (textWindowVisible(e)) composeTextWindow(e, scene, rect);
    }

    void run() {
        if (!backgroundHidden()) background();
        // Sprites numbered above humanZ are drawn behind the standing pictures, highest number
        // first.
        if (spritesShown)
            for (int n = SceneState::kSprites - 1; n > s.humanZ; --n) sprite(n);
        standingPictures();
        const bool behind = textWindowBehind(e);
        // When the text window is behind, the filters and the window come before the front
        // sprites, which then escape both. Otherwise the filters cover the front sprites, and the
        // window is drawn last, over the bars and numbers.
        if (behind) {
            filters();
            textWindow();
        }
        if (spritesShown)
            for (int n = std::min(s.humanZ, SceneState::kSprites - 1); n >= 0; --n) sprite(n);
        if (!behind) filters();
        if (!litoHidesFront) {
            bars();
            numbers();
        }
        if (!behind) textWindow();
    }
};

}  // namespace

void compose(Engine& e, const ClipRect* rect) {
    const ScreenSize screen = screenSize(e);
    ClipRect r = rect ? *rect : wholeScreen(e);
    // A null rect composes the whole screen; nothing is drawn when clipToScreen rejects the
    // rectangle.
    if (!clipToScreen(e, r)) return;
    SceneState& s = e.scene;
    const bool hidden = s.allSpritesHidden;
    Composer c{e, s, e.gfx.sceneSurface, r, screen, !hidden, !hidden || s.keepStandingWhenHidden,
               e.interp.modeLito && textWindowHiddenByMenu(e)};
    c.run();
}

}  // namespace vm

// Sprite commands: define, clear, show, move, pick cells, reload, wait for
// an animation, control strings and queries.
#include <algorithm>
#include <optional>

#include "engine.h"
#include "graphics/scene.h"
#include "graphics/scene_command_tables.h"
#include "graphics/image_loader.h"
#include "platform/common/sjis_literal.h"
#include "graphics/text_window_layer.h"

namespace vm {

namespace {

// Keeps an alpha argument within 0-255: 300 gives 255 and -5 gives 0.
int clampAlpha(int alpha) { return std::clamp(alpha, 0, 255); }

// A trailing optional alpha argument.
std::optional<int> optionalAlpha(Reader& r) {
    // With no comma after the last argument the result is empty, and the callers then leave the
    // surface's alpha as it was.
    if (!r.commaFollows()) return std::nullopt;
    r.expectComma();
    return r.intExpr();
}

void markIfShown(Engine& e, int n) {
    const Sprite& sprite = e.scene.sprites[static_cast<size_t>(n)];
    if (sprite.defined() && sprite.visible) addSpriteDirty(e, n);
}

void loadSprite(Engine& e, bool show) {
    Reader& r = e.reader;
    const int n = r.intExpr();
    r.expectComma();
    const std::string tag = r.strExpr();
    // A tag starting with '*' names a layer sprite: its form of the command has no x, y arguments,
    // and the sprite keeps its old position.
    const bool layer = !tag.empty() && tag[0] == '*';
    int x = 0, y = 0;
    if (!layer) {
        r.expectComma();
        x = r.intExpr();
        r.expectComma();
        y = r.intExpr();
    }
    const std::optional<int> alpha = optionalAlpha(r);
    eraseTextWindowForScene(e, false);
    Sprite& sprite = spriteAt(e, n);
    // Marks the old picture's area before the tag, position and surface change, so that area is
    // redrawn.
    markIfShown(e, n);
    sprite.tag = tag;
    if (!layer) {
        sprite.x = x;
        sprite.y = y;
    }
    loadImage(e, sprite.surface, tag);
    sprite.visible = show ? 1 : 0;
    if (alpha) sprite.surface.alpha = clampAlpha(*alpha);
    // The new area is marked only when shown; lsph leaves visible at 0 and adds nothing.
    if (show) addSpriteDirty(e, n);
}

void cmd_lsp(Engine& e) { loadSprite(e, true); }
void cmd_lsph(Engine& e) { loadSprite(e, false); }

void clearSprite(Engine& e, int n) {
    Sprite& sprite = e.scene.sprites[static_cast<size_t>(n)];
    // An undefined sprite has nothing to clear and adds no dirty area.
    if (!sprite.defined()) return;
    // Must come before the tag is cleared, since markIfShown skips a sprite that is not defined.
    markIfShown(e, n);
    sprite.tag.clear();
    sprite.x = sprite.y = -1000;
    sprite.surface.reset();
}

void cmd_csp(Engine& e) {
    const int n = e.reader.intExpr();
    eraseTextWindowForScene(e, false);
    // -1 clears each of the kSprites sprites.
    if (n == -1) {
        for (int i = 0; i < SceneState::kSprites; ++i) clearSprite(e, i);
        return;
    }
    // The sprite returned here is not used; clearSprite and markIfShown index the vector with no
    // range check of their own.
    spriteAt(e, n);
    clearSprite(e, n);
}

void cmd_vsp(Engine& e) {
    const int n = e.reader.intExpr();
    e.reader.expectComma();
    const int flag = e.reader.intExpr();
    eraseTextWindowForScene(e, false);
    Sprite& sprite = spriteAt(e, n);
    // Flags compare as numbers, so 1 to 2 counts as a change: the area is marked, visible becomes
    // 2, and the area is marked again.
    if (!sprite.defined() || sprite.visible == flag) return;
    // The area of whichever state shows the sprite.
    if (sprite.visible) addSpriteDirty(e, n);
    sprite.visible = flag;
    if (flag) addSpriteDirty(e, n);
}

// msp and amsp: a defined sprite moved (by or to) x, y, with an optional alpha.
void moveSprite(Engine& e, bool relative) {
    Reader& r = e.reader;
    const int n = r.intExpr();
    r.expectComma();
    const int x = r.intExpr();
    r.expectComma();
    const int y = r.intExpr();
    const std::optional<int> alpha = optionalAlpha(r);
    eraseTextWindowForScene(e, false);
    Sprite& sprite = spriteAt(e, n);
    if (!sprite.defined())
        e.scriptError(sj("エラー"), sj("定義されていないスプライト") + std::to_string(n) + sj("を使おうとしました。"));
    // Marking both before and after the move gets the old place and the new one redrawn.
    markIfShown(e, n);
    // The sum is taken in uint32_t, so it wraps instead of overflowing int: x 2147483647 moved by
    // 1 becomes -2147483648.
    sprite.x = relative ? static_cast<int>(uint32_t(sprite.x) + uint32_t(x)) : x;
    sprite.y = relative ? static_cast<int>(uint32_t(sprite.y) + uint32_t(y)) : y;
    if (alpha) {
        // A relative change starts from 255 when the sprite had no alpha.
        int& a = sprite.surface.alpha;
        // The sum is taken in int64_t before clamping: alpha -1 moved by -55 gives 200, and alpha
        // 250 moved by 10 gives 255.
        a = relative ? int(std::clamp<int64_t>(int64_t(a == -1 ? 255 : a) + *alpha, 0, 255)) : clampAlpha(*alpha);
    }
    markIfShown(e, n);
}

void cmd_msp(Engine& e) { moveSprite(e, true); }
void cmd_amsp(Engine& e) { moveSprite(e, false); }

void cmd_cell(Engine& e) {
    const int n = e.reader.intExpr();
    e.reader.expectComma();
    const int cell = e.reader.intExpr();
    Sprite& sprite = spriteAt(e, n);
    // The cell number is stored as given; restarting animStartTime makes the new cell wait its
    // full time before the ticker moves it.
    sprite.surface.cell = cell;
    sprite.surface.animStartTime = e.platform.now();
    markIfShown(e, n);
}

void cmd_spreload(Engine& e) {
    const int n = e.reader.intExpr();
    if (n == -1) {
        reloadTextWindowPicture(e);
        return;
    }
    Sprite& sprite = spriteAt(e, n);
    if (!sprite.defined()) return;
    // Clearing the surface's own tag means it no longer matches sprite.tag when loadImage is
    // handed that tag.
    sprite.surface.tag.clear();
    loadImage(e, sprite.surface, sprite.tag);
    markIfShown(e, n);
}

void cmd_spwait(Engine& e) { waitForSpriteAnimation(e, e.reader.intExpr()); }

void cmd_spstr(Engine& e) { runSpriteControl(e, e.reader.strExpr()); }

void cmd_getspsize(Engine& e) {
    Reader& r = e.reader;
    const Surface& s = spriteAt(e, r.intExpr()).surface;
    r.expectComma();
    const int w = r.intVarTarget(sj("構文エラー"), sj("getspsizeの第ニ引数は数字変数です。"));
    r.expectComma();
    const int h = r.intVarTarget(sj("構文エラー"), sj("getspsizeの第三引数は数字変数です。"));
    // The width is that of one drawn cell; the height is the whole image's height.
    e.vars.setInt(w, s.drawnCellWidth());
    e.vars.setInt(h, s.image.height);
    // A fourth variable, if given, receives the number of cells.
    if (r.commaFollows()) {
        r.expectComma();
        const int cells = r.intVarTarget(sj("構文エラー"), sj("getspsizeの第四引数は数字変数です。"));
        e.vars.setInt(cells, s.cellCount);
    }
    e.vars.applyLimits();
}

void cmd_getspmode(Engine& e) {
    Reader& r = e.reader;
    const int var = r.intVarTarget(sj("構文エラー"), sj("getspmodeの第一引数は数字変数です。"));
    r.expectComma();
    // Stores the raw visible value, which may be any non-zero number, not just 1.
    e.vars.setInt(var, spriteAt(e, r.intExpr()).visible);
    e.vars.applyLimits();
}

const CommandSpec kCommands[] = {
    {"lsp", cmd_lsp},       {"lsph", cmd_lsph},         {"csp", cmd_csp},         {"vsp", cmd_vsp},
    {"msp", cmd_msp},       {"amsp", cmd_amsp},         {"cell", cmd_cell},       {"spreload", cmd_spreload},
    {"spwait", cmd_spwait}, {"spstr", cmd_spstr},       {"getspsize", cmd_getspsize},
    {"getspmode", cmd_getspmode},
};

}  // namespace

// The span points at the static table, so it stays valid for the whole run.
std::span<const CommandSpec> sceneSpriteCommands() { return kCommands; }

}  // namespace vm

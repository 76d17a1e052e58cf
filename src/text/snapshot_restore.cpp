// A save snapshot put back into the engine: fields first, then the pictures
// loaded by their tags, then one redraw of the whole screen.
#include <algorithm>

#include "engine.h"
#include "graphics/bmp_file.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "persist/save_playback.h"
#include "text/snapshot.h"
#include "text/cursor.h"
#include "text/text_window.h"
#include "text/window_picture.h"

namespace vm {

namespace {

// Maps a saved alpha back to the surface's form. 255 or more becomes -1 (opaque), and lower values
// are clamped to 0 to 254. For example, 255 gives -1, 128 gives 128 and -5 gives 0.
int restoredAlpha(int32_t saved) { return saved >= 255 ? -1 : std::clamp(saved, 0, 255); }

// Clamps a saved cell into the loaded picture's cells, 0 to cellCount-1. For example, cell 5 with
// 3 cells gives 2. With no cells the result is 0.
void restoreCell(Surface& s, int32_t cell) { s.cell = std::clamp(cell, 0, std::max(s.cellCount - 1, 0)); }

void restoreWindowRecord(TextWindow& w, const SavedDisplay& d) {
    w.bold = d.bold;
    w.shadow = d.shadow;
    w.textRed = d.red;
    w.textBlue = d.blue;
    w.textGreen = d.green;
    w.textLeft = d.textLeft;
    w.textTop = d.textTop;
    // Column and line counts are kept non-negative because later code divides and compares with
    // them.
    w.columns = std::max(d.columns, 0);
    w.lines = std::max(d.lines, 0);
    w.fontWidth = d.fontWidth;
    w.fontHeight = d.fontHeight;
    w.pitchX = d.pitchX;
    w.pitchY = d.pitchY;
    w.windowColor = d.windowColor;
    w.textSpeed = d.textSpeed;
    w.windowLeft = d.windowLeft;
    w.windowTop = d.windowTop;
    w.windowRight = d.windowRight;
    w.windowBottom = d.windowBottom;
}

// Restores the window record, then its picture, right-click mode, cursors and window effect. An
// empty window picture tag resets the picture instead of loading one.
void restoreDisplay(Engine& e, const SavedDisplay& d) {
    restoreWindowRecord(e.text.window, d);
    if (d.windowImageTag.empty()) {
        e.text.window.windowImage.reset();
    } else {
        loadWindowPicture(e, d.windowImageTag);
    }
    WaitState& waits = e.text.waits;
    // A saved mode outside -2 to 2 is ignored, and the current mode stays.
    if (d.rightClickMode >= -2 && d.rightClickMode <= 2) waits.rightClickMode = static_cast<RightClickMode>(d.rightClickMode);
    for (int n = 0; n < 2; ++n) {
        const std::string& tag = d.cursorTags[n];
        setClickCursor(e, n, tag.empty() ? defaultCursorTag(n) : tag, d.cursorX[n], d.cursorY[n], d.cursorRelative[n] != 0);
    }
    e.scene.effects.window.type = d.windowEffect;
    e.scene.effects.window.duration = d.windowEffectDuration;
}

// Restores the background from its tag; an empty tag falls back to "black". The "*bgcpy" tag
// clears to black first, then copies the slot's screenshot over the whole screen from the top
// left. If the path is empty or the file fails to load, the screen stays black.
void restoreBackgroundPicture(Engine& e, const std::string& tag, const std::string& screenCopy) {
    if (tag != "*bgcpy") {
        restoreBackground(e, tag.empty() ? "black" : tag);  // empty: a cut-off file
        return;
    }
    // The screen copy comes back from the slot's screenshot; black without one.
    restoreBackground(e, "black");
    Surface shot;
    if (!screenCopy.empty() && loadBmpFile(shot, screenCopy)) {
        const ClipRect whole = wholeScreen(e);
        e.gfx.bgSurface.copyFrom(0, 0, whole.right + 1, whole.bottom + 1, shot, 0, 0);
    }
    // The tag is set to "*bgcpy" afterwards, so a later capture saves the screen copy again and
    // not "black".
    e.scene.bgTag = tag;
}

// Restores the background, then each standing picture. An empty tag drops that picture's surface
// and skips its position. Cell and alpha are set after loadImage, so the cell is clamped against
// the newly loaded picture.
void restorePicture(Engine& e, const SavedPicture& p, const std::string& screenCopy) {
    restoreBackgroundPicture(e, p.bgTag, screenCopy);
    for (size_t i = 0; i < 3; ++i) {
        StandingPicture& st = e.scene.standing[i];
        st.tag = p.standingTags[i];
        if (st.tag.empty()) {
            st.surface.reset();
            continue;
        }
        loadImage(e, st.surface, st.tag);
        st.x = p.standingX[i];
        st.y = p.standingY[i];
        restoreCell(st.surface, p.standingCell[i]);
        st.surface.alpha = restoredAlpha(p.standingAlpha[i]);
    }
}

// Puts tag, position and visibility back on each sprite the snapshot and the scene both have. A
// sprite that is not defined, or is a layer, gets no image; only the others are loaded and given
// their cell and alpha.
void restoreSprites(Engine& e, const std::vector<SavedSprite>& saved) {
    for (size_t n = 0; n < saved.size() && n < e.scene.sprites.size(); ++n) {
        const SavedSprite& from = saved[n];
        Sprite& sp = e.scene.sprites[n];
        sp.tag = from.tag;
        sp.x = from.x;
        sp.y = from.y;
        sp.visible = from.visible;
        if (!sp.defined() || sp.isLayer()) {
            sp.surface.reset();
            continue;
        }
        loadImage(e, sp.surface, sp.tag);
        restoreCell(sp.surface, from.cell);
        sp.surface.alpha = restoredAlpha(from.alpha);
    }
}

// Restores only as many locals as both saved lists and the store allow. The gosub stack is
// emptied, then pushed in saved order, so the bottom entry goes back first.
void restoreVariablesAndStack(Engine& e, const SaveSnapshot& snap) {
    const size_t count = std::min({snap.localInts.size(), snap.localStrs.size(), size_t(VariableStore::kCount)});
    for (size_t n = 0; n < count; ++n) {
        e.vars.setInt(static_cast<int>(n), snap.localInts[n]);
        e.vars.setStr(static_cast<int>(n), snap.localStrs[n]);
    }
    e.gosub.depth = 0;
    for (int32_t entry : snap.gosub) e.gosub.push(entry);
}

void restoreSceneSettings(Engine& e, const SaveSnapshot& snap) {
    SceneState& s = e.scene;
    s.monoOn = snap.monoOn != 0;
    // Packs the channels back into 0xRRGGBB, masking each to 8 bits.
    s.monoTint = static_cast<uint32_t>((snap.monoRed & 0xFF) << 16 | (snap.monoGreen & 0xFF) << 8 | (snap.monoBlue & 0xFF));
    s.negaMode = snap.nega;
    for (int i = 0; i < SaveSnapshot::kBars; ++i) {
        const auto& b = snap.bars[i];
        // The saved record orders the value first; the Bar initializer takes the saved entries in
        // a different order, so both lists must change together.
        s.bars[i] = Bar{b[1], b[2], b[3], b[4], b[0], b[5], static_cast<uint32_t>(b[6])};
        const auto& n = snap.numbers[i];
        s.numbers[i] = NumberDisplay{n[0], n[1], n[2], n[3], n[4], static_cast<uint32_t>(n[5])};
    }
    s.allSpritesHidden = snap.allHidden != 0;
    s.effects.speed = snap.effectSpeed;
}

// Restores the text modes and ruby settings. The speed mode is clamped to 0 to 2, the range
// speedInForce indexes the speed table with.
void restoreTextSettings(Engine& e, const SaveSnapshot& snap) {
    TextWindow& w = e.text.window;
    w.windowWanted = snap.windowVisible;
    w.textMode = snap.textMode;
    w.speedMode = std::clamp(snap.speedMode, 0, 2);
    w.eraseMode = snap.eraseMode;
    w.rubyOn = snap.rubyOn;
    w.rubyWidth = snap.rubyWidth;
    w.rubyHeight = snap.rubyHeight;
    w.rubyFace = snap.rubyFace;
    e.text.log.logging = snap.lookbackOn != 0;
}

}  // namespace

// The order matters. Fields and pictures come first, so that the single full-screen redraw at the
// end shows the restored state in one pass, with the page cleared and the window drawn only if it
// is wanted.
void restoreSnapshot(Engine& e, const SaveSnapshot& snap, const std::string& screenCopy) {
    restoreDisplay(e, snap.display);
    restorePicture(e, snap.picture, screenCopy);
    restoreSprites(e, snap.sprites);
    restoreVariablesAndStack(e, snap);
    restoreSceneSettings(e, snap);
    restoreTextSettings(e, snap);
    restorePlayback(e, snap.playback);
    // A save point has an empty page: the window comes back with no text on it.
    clearPage(e);
    e.text.window.windowDrawn = e.text.window.windowWanted;
    addWholeScreenDirty(e);
    refreshDirty(e);
}

}  // namespace vm

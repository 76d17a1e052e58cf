// The engine's state copied into a save snapshot, field by field.
#include "text/snapshot.h"

#include <algorithm>

#include "engine.h"
#include "persist/save_playback.h"
#include "text/cursor.h"

namespace vm {

namespace {

// Opaque pictures are saved with the full alpha value.
int32_t savedAlpha(const Surface& s) { return s.alpha < 0 ? 255 : s.alpha; }

// Builds the window and cursor part of a save from the live text window and wait state. A cursor
// whose tag is its default tag is saved with an empty tag; restoreDisplay turns an empty tag back
// into defaultCursorTag(n), so both directions must keep that pairing. The backlog page is saved
// only as its byte count.
SavedDisplay captureDisplay(Engine& e) {
    const TextWindow& w = e.text.window;
    const WaitState& waits = e.text.waits;
    SavedDisplay d;
    d.bold = w.bold;
    d.shadow = w.shadow;
    d.backlogPageBytes = static_cast<int32_t>(e.text.log.currentPage.size());
    d.rightClickMode = static_cast<int32_t>(waits.rightClickMode);
    d.red = w.textRed;
    d.blue = w.textBlue;
    d.green = w.textGreen;
    for (int n = 0; n < 2; ++n) {
        const ClickCursor& c = waits.cursors[n];
        // An empty tag here means "the default cursor", not "no cursor".
        d.cursorTags[n] = c.image.tag == defaultCursorTag(n) ? std::string() : c.image.tag;
        d.cursorRelative[n] = c.relative ? 1 : 0;
        d.cursorX[n] = c.offsetX;
        d.cursorY[n] = c.offsetY;
    }
    d.windowEffect = e.scene.effects.window.type;
    d.windowEffectDuration = e.scene.effects.window.duration;
    d.textLeft = w.textLeft;
    d.textTop = w.textTop;
    d.columns = w.columns;
    d.lines = w.lines;
    d.fontWidth = w.fontWidth;
    d.fontHeight = w.fontHeight;
    d.pitchX = w.pitchX;
    d.pitchY = w.pitchY;
    d.windowColor = w.windowColor;
    d.textSpeed = w.textSpeed;
    d.windowLeft = w.windowLeft;
    d.windowTop = w.windowTop;
    d.windowRight = w.windowRight;
    d.windowBottom = w.windowBottom;
    d.windowImageTag = w.windowImage.tag;
    return d;
}

// Copies the background tag and the three standing pictures: tag, position, current cell and
// alpha. An alpha of -1 is saved as 255 by savedAlpha.
SavedPicture capturePicture(const SceneState& s) {
    SavedPicture p;
    p.bgTag = s.bgTag;
    for (size_t i = 0; i < 3; ++i) {
        const StandingPicture& st = s.standing[i];
        p.standingTags[i] = st.tag;
        p.standingX[i] = st.x;
        p.standingY[i] = st.y;
        p.standingCell[i] = st.surface.cell;
        p.standingAlpha[i] = savedAlpha(st.surface);
    }
    return p;
}

// Walks only as far as both `out` and the live sprite list reach, so `out` must already be sized
// by the snapshot; sprites past its size are not saved.
void captureSprites(const SceneState& s, std::vector<SavedSprite>& out) {
    for (size_t n = 0; n < out.size() && n < s.sprites.size(); ++n) {
        const Sprite& sp = s.sprites[n];
        // Text sprites of the lookback ("bklg") cannot be made again from a tag.
        out[n].tag = sp.tag.starts_with("bklg") ? std::string() : sp.tag;
        out[n].x = sp.x;
        out[n].y = sp.y;
        out[n].visible = sp.visible;
        out[n].cell = sp.surface.cell;
        out[n].alpha = savedAlpha(sp.surface);
    }
}

// Writes each bar and number display as a fixed-order record of ints. The seventh entry of a
// number record is always written as 0, and restoreSceneSettings reads only its first six.
void captureBarsAndNumbers(const SceneState& s, SaveSnapshot& snap) {
    for (int i = 0; i < SaveSnapshot::kBars; ++i) {
        const Bar& b = s.bars[i];
        snap.bars[i] = {b.value, b.x, b.y, b.width, b.height, b.maximum, static_cast<int32_t>(b.colour)};
        const NumberDisplay& n = s.numbers[i];
        snap.numbers[i] = {n.value, n.x, n.y, n.charWidth, n.charHeight, static_cast<int32_t>(n.colour), 0};
    }
}

}  // namespace

// Clamps the global border to the range 0 to VariableStore::kCount. A negative border saves no
// locals, and a border past the store saves every variable.
int savedLocalCount(const Engine& e) { return std::clamp(e.script.globalBorder, 0, VariableStore::kCount); }

// Gathers a full SaveSnapshot from the engine. Display, pictures and sprites come first, then
// locals, the gosub stack, scene and text settings, and playback. Nothing in the engine is
// changed.
SaveSnapshot captureSnapshot(Engine& e) {
    const TextWindow& w = e.text.window;
    const SceneState& s = e.scene;
    SaveSnapshot snap;
    snap.display = captureDisplay(e);
    snap.picture = capturePicture(s);
    captureSprites(s, snap.sprites);
    // Each local is saved as a pair: int and string at the same index. restoreVariablesAndStack
    // relies on the two lists having matching lengths.
    for (int n = 0; n < savedLocalCount(e); ++n) {
        snap.localInts.push_back(e.vars.getInt(n));
        snap.localStrs.push_back(e.vars.getStr(n));
    }
    // Only the active part of the gosub stack is saved, slots 0 to depth-1, bottom entry first.
    snap.gosub.assign(e.gosub.slots.begin(), e.gosub.slots.begin() + e.gosub.depth);
    snap.monoOn = s.monoOn ? 1 : 0;
    // monoTint is packed as 0xRRGGBB. For example, 0x336699 is saved as blue 0x99, green 0x66 and
    // red 0x33.
    snap.monoBlue = static_cast<int32_t>(s.monoTint & 0xFF);
    snap.monoGreen = static_cast<int32_t>(s.monoTint >> 8 & 0xFF);
    snap.monoRed = static_cast<int32_t>(s.monoTint >> 16 & 0xFF);
    snap.nega = s.negaMode;
    snap.playback = capturePlayback(e);
    snap.windowVisible = w.windowWanted;
    snap.textMode = w.textMode;
    captureBarsAndNumbers(s, snap);
    snap.speedMode = w.speedMode;
    snap.allHidden = s.allSpritesHidden ? 1 : 0;
    snap.lookbackOn = e.text.log.logging ? 1 : 0;
    snap.buttonTag = e.gfx.buttonPicture.tag;
    snap.effectSpeed = s.effects.speed;
    snap.eraseMode = w.eraseMode;
    snap.rubyOn = w.rubyOn;
    snap.rubyWidth = w.rubyWidth;
    snap.rubyHeight = w.rubyHeight;
    snap.rubyFace = w.rubyFace;
    return snap;
}

}  // namespace vm

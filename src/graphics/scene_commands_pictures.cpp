// Commands of the scene: background, standing pictures, layering, filters,
// bars and numbers, display; and the join of all scene command tables.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine.h"
#include "graphics/scene.h"
#include "graphics/scene_command_tables.h"
#include "graphics/image_loader.h"
#include "platform/common/sjis_literal.h"
#include "graphics/text_window_layer.h"

namespace vm {

namespace {

// Slot value one past the last standing slot, standing for all three.
constexpr int kAllSlots = 3;

// A bare slot letter: l, c, r (and a for all three where allowed).
int readSlot(Engine& e, bool allowAll) {
    // Only the bare identifiers l, c and r (and a when allowed) are accepted; anything else raises
    // a syntax error.
    const std::string word = e.reader.identifier();
    if (word == "l") return 0;
    if (word == "c") return 1;
    if (word == "r") return 2;
    if (allowAll && word == "a") return kAllSlots;
    e.scriptError(sj("構文エラー"), sj("立ち絵の位置はl、c、rのどれかです。"));
}

uint32_t readColourLiteral(Engine& e, std::string_view command) {
    // The next non-blank character must be '#' before the colour is read.
    if (e.reader.skipBlanks() != '#')
        e.scriptError(sj("構文エラー"), std::string(command) + sj("の色指定は#rrggbbです。"));
    return e.reader.colour();
}

std::string colourText(uint32_t rgb) {
    static const char kHex[] = "0123456789abcdef";
    std::string text = "#";
    // Six hex digits are taken from bit 20 down in steps of 4. For example, 0xFF8000 gives
    // "#ff8000".
    for (int shift = 20; shift >= 0; shift -= 4) text += kHex[(rgb >> shift) & 0xF];
    return text;
}

void clearStanding(Engine& e, int slot) {
    StandingPicture& picture = e.scene.standing[static_cast<size_t>(slot)];
    picture.tag.clear();
    // The slot counts as empty once its tag is cleared and its surface reset.
    picture.surface.reset();
}

// Places the background picture on a black picture of the background's size,
// centred when its first cell is not exactly that size.
void loadBackgroundPicture(Engine& e, const std::string& tag, int width, int height) {
    Surface picture;
    loadImage(e, picture, tag);
    // Copy mode makes the picture land opaque on the black picture.
    picture.mode = TransMode::copy;
    const int w = picture.drawnCellWidth(), h = picture.image.height;
    Surface& bg = e.gfx.bgSurface;
    bg.createBlank(width, height);
    const bool fits = w == width && h == height;
    // A picture that does not fit is centred. For example, an 800x600 first cell on 640x480 goes
    // to (320-400, 240-300) = (-80, -60).
    bg.copyFrom(fits ? 0 : width / 2 - w / 2, fits ? 0 : height / 2 - h / 2, w, h, picture, 0, 0);
    bg.tag = tag;
}

void setBackground(Engine& e, const std::string& tag, const uint32_t* colour) {
    SceneState& s = e.scene;
    const ClipRect whole = wholeScreen(e);
    // bgAlias.x of -1 means no alias, and the background takes the screen's size; otherwise it
    // takes the alias width and height.
    const bool alias = s.bgAlias.x != -1;
    const int width = alias ? s.bgAlias.width : whole.right + 1, height = alias ? s.bgAlias.height : whole.bottom + 1;
    if (colour) {
        e.gfx.bgSurface.createBlank(width, height);
        e.gfx.bgSurface.fill(0, 0, width, height, *colour);
    } else {
        loadBackgroundPicture(e, tag, width, height);
    }
    s.bgTag = tag;
    // Every background change empties the three standing slots and marks the whole screen.
    for (int slot = 0; slot < 3; ++slot) clearStanding(e, slot);
    addWholeScreenDirty(e);
}

void cmd_bg(Engine& e) {
    Reader& r = e.reader;
    std::string tag;
    uint32_t colour = 0;
    bool isColour = true;
    // Three forms are accepted: a '#rrggbb' literal, the identifiers black and white, or a string
    // expression. For the last, the position is rewound so the word is read again as an
    // expression.
    if (r.skipBlanks() == '#') {
        colour = r.colour();
        tag = colourText(colour);
    } else {
        const ScriptPos start = r.pos;
        tag = r.identifier();
        if (tag == "black" || tag == "white") {
            colour = tag == "black" ? 0 : 0xFFFFFF;
        } else {
            r.pos = start;
            tag = r.strExpr();
            isColour = false;
        }
    }
    // The comma comes before the trailing effect argument, which displayWithEffect reads.
    r.expectComma();
    eraseTextWindowForScene(e, false);
    setBackground(e, tag, isColour ? &colour : nullptr);
    displayWithEffect(e);
}

void placeStanding(Engine& e, int slot) {
    StandingPicture& picture = e.scene.standing[static_cast<size_t>(slot)];
    // Centre minus half the cell width, bottom on the baseline. For example, centre 320, width 200
    // and height 400 with baseline 480 give x=220 and y=80.
    picture.x = e.scene.standingCentre[static_cast<size_t>(slot)] - picture.surface.drawnCellWidth() / 2;
    picture.y = e.scene.standingBaseline - picture.surface.image.height;
}

void cmd_ld(Engine& e) {
    const int slot = readSlot(e, false);
    e.reader.expectComma();
    const std::string tag = e.reader.strExpr();
    e.reader.expectComma();
    eraseTextWindowForScene(e, true);
    StandingPicture& picture = e.scene.standing[static_cast<size_t>(slot)];
    // The old picture's area is marked before loading, so the region it leaves is redrawn as well
    // as the new one.
    if (picture.defined()) addStandingDirty(e, slot);
    picture.tag = tag;
    loadImage(e, picture.surface, tag);
    placeStanding(e, slot);
    addStandingDirty(e, slot);
    displayWithEffect(e);
}

void cmd_cl(Engine& e) {
    const int which = readSlot(e, true);
    e.reader.expectComma();
    eraseTextWindowForScene(e, true);
    for (int slot = 0; slot < 3; ++slot) {
        // With kAllSlots every slot is cleared; otherwise only the named one is.
        if (which != kAllSlots && which != slot) continue;
        if (e.scene.standing[static_cast<size_t>(slot)].defined()) addStandingDirty(e, slot);
        clearStanding(e, slot);
    }
    displayWithEffect(e);
}

void cmd_tal(Engine& e) {
    const int slot = readSlot(e, false);
    e.reader.expectComma();
    const int alpha = e.reader.intExpr();
    e.reader.expectComma();
    eraseTextWindowForScene(e, true);
    // The alpha is clamped to 0..255 and applied to the picture already in the slot.
    e.scene.standing[static_cast<size_t>(slot)].surface.alpha = std::clamp(alpha, 0, 255);
    addStandingDirty(e, slot);
    displayWithEffect(e);
}

void cmd_humanz(Engine& e) {
    const int z = e.reader.intExpr();
    // Values outside 0..999 raise a script error, and humanZ is left unchanged.
    if (z < 0 || z > 999) e.scriptError(sj("エラー"), sj("humanz指定が範囲外です。"));
    e.scene.humanZ = z;
}

void cmd_humanpos(Engine& e) {
    for (size_t slot = 0; slot < 3; ++slot) {
        if (slot > 0) e.reader.expectComma();
        // Three comma-separated centres are read, in slot order l, c, r.
        e.scene.standingCentre[slot] = e.reader.intExpr();
    }
}

void cmd_underline(Engine& e) { e.scene.standingBaseline = e.reader.intExpr(); }

void cmd_humanorder(Engine& e) {
    e.scene.humanOrder = e.reader.strExpr();
    e.reader.expectComma();
    addWholeScreenDirty(e);
    displayWithEffect(e);
}

void cmd_noteraseman(Engine& e) { e.scene.keepStandingWhenHidden = true; }

void setAllSpritesHidden(Engine& e, bool hidden) {
    e.scene.allSpritesHidden = hidden;
    // Both hide and resume mark the whole screen; nothing is shown until a later display step.
    addWholeScreenDirty(e);
}
void cmd_allsphide(Engine& e) { setAllSpritesHidden(e, true); }
void cmd_allspresume(Engine& e) { setAllSpritesHidden(e, false); }

void cmd_bgalia(Engine& e) {
    BgAlias& a = e.scene.bgAlias;
    Reader& r = e.reader;
    // Four comma-separated values are read in the order x, y, width, height; setBackground then
    // uses the width and height whenever x is not -1.
    a.x = r.intExpr();
    r.expectComma();
    a.y = r.intExpr();
    r.expectComma();
    a.width = r.intExpr();
    r.expectComma();
    a.height = r.intExpr();
}

void cmd_nega(Engine& e) {
    e.scene.negaMode = e.reader.intExpr();
    // The mode is stored and the whole screen marked; like monocro, it shows nothing until a
    // display step.
    addWholeScreenDirty(e);
}

void cmd_monocro(Engine& e) {
    Reader& r = e.reader;
    // Either '#rrggbb', which sets the tint and turns the filter on, or off. Anything else is a
    // syntax error.
    if (r.skipBlanks() == '#') {
        e.scene.monoTint = r.colour();
        e.scene.monoOn = true;
    } else if (r.identifier() == "off") {
        e.scene.monoOn = false;
    } else {
        e.scriptError(sj("構文エラー"),
                      sj("monocro命令の次は#rrggbbで色指定、もしくは、offでモノクロ指定を解除、です。"));
    }
    addWholeScreenDirty(e);
}

int readSlotNumber(Engine& e, int count, std::string_view command) {
    const int n = e.reader.intExpr();
    if (n < 0 || n >= count)
        e.scriptError(sj("エラー"), std::string(command) + sj("の番号が範囲外です（0～") + std::to_string(count - 1) +
                                         sj("）：") + std::to_string(n));
    return n;
}

void addBarDirty(Engine& e, const Bar& bar) {
    // x of -1 marks an unused bar, which has no area to mark.
    if (bar.x != -1) addDirty(e, bar.x, bar.y, int64_t(bar.x) + bar.width, int64_t(bar.y) + bar.height);
}

// The integer fields after the slot number, then the colour literal.
template <size_t N>
uint32_t readOverlayFields(Engine& e, int* const (&fields)[N], std::string_view command) {
    // Each field is preceded by a comma, because the slot number has already been read.
    for (int* field : fields) {
        e.reader.expectComma();
        *field = e.reader.intExpr();
    }
    e.reader.expectComma();
    return readColourLiteral(e, command);
}

void cmd_bar(Engine& e) {
    Bar& bar = e.scene.bars[static_cast<size_t>(readSlotNumber(e, SceneState::kBars, "bar"))];
    // The new values are read into a fresh Bar first. The old area and the new area are both
    // marked, so moving a bar redraws both places.
    Bar next;
    next.colour = readOverlayFields(e, {&next.value, &next.x, &next.y, &next.width, &next.height, &next.maximum}, "bar");
    addBarDirty(e, bar);
    bar = next;
    addBarDirty(e, bar);
}

void cmd_barclear(Engine& e) { e.scene.bars.fill(Bar{}); }

void addNumberDirty(Engine& e, const NumberDisplay& number) {
    if (number.x != -1)
        addDirty(e, number.x, number.y, number.x + 3 * int64_t(number.charWidth), int64_t(number.y) + number.charHeight);
}

void cmd_prnum(Engine& e) {
    NumberDisplay& number = e.scene.numbers[static_cast<size_t>(readSlotNumber(e, SceneState::kNumbers, "prnum"))];
    // Like cmd_bar: the new values are read into a fresh display, then the old and new areas are
    // both marked.
    NumberDisplay next;
    next.colour = readOverlayFields(e, {&next.value, &next.x, &next.y, &next.charWidth, &next.charHeight}, "prnum");
    addNumberDirty(e, number);
    number = next;
    addNumberDirty(e, number);
}

void cmd_prnumclear(Engine& e) { e.scene.numbers.fill(NumberDisplay{}); }

void cmd_print(Engine& e) { displayWithEffect(e); }

void cmd_repaint(Engine& e) {
    // The whole screen is marked and shown at once with effect 1, whatever the dirty rectangle
    // held.
    addWholeScreenDirty(e);
    refreshDirty(e);
}

const CommandSpec kCommands[] = {
    {"bg", cmd_bg},
    {"ld", cmd_ld},
    {"cl", cmd_cl},
    {"tal", cmd_tal},
    {"humanz", cmd_humanz, Phase::DefineOnly},
    {"humanpos", cmd_humanpos, Phase::DefineOnly},
    {"underline", cmd_underline, Phase::DefineOnly},
    {"humanorder", cmd_humanorder},
    {"noteraseman", cmd_noteraseman, Phase::DefineOnly},
    {"allsphide", cmd_allsphide},
    {"allspresume", cmd_allspresume},
    {"bgalia", cmd_bgalia, Phase::DefineOnly},
    {"nega", cmd_nega},
    {"monocro", cmd_monocro},
    {"bar", cmd_bar},
    {"barclear", cmd_barclear},
    {"prnum", cmd_prnum},
    {"prnumclear", cmd_prnumclear},
    {"print", cmd_print},
    {"repaint", cmd_repaint},
};

}  // namespace

void restoreBackground(Engine& e, const std::string& tag) {
    uint32_t colour = 0;
    // black and white map to fixed colours; the '#' form is checked after them.
    bool isColour = tag == "black" || tag == "white";
    if (isColour) colour = tag == "black" ? 0 : 0xFFFFFF;
    if (tag.size() == 7 && tag[0] == '#') {
        char* end = nullptr;
        colour = static_cast<uint32_t>(std::strtoul(tag.c_str() + 1, &end, 16));
        // Only a full six-digit hex parse counts as a colour. For example, "#12zz00" stops at 'z',
        // so the tag is loaded as a picture instead.
        isColour = end == tag.c_str() + 7;
    }
    setBackground(e, tag, isColour ? &colour : nullptr);
}

std::span<const CommandSpec> scenePictureCommands() { return kCommands; }

std::span<const CommandSpec> sceneCommands() {
    // The joined table is built once on the first call, in the order of the list below; later
    // calls return the same vector.
    static const std::vector<CommandSpec> all = [] {
        std::vector<CommandSpec> joined;
        for (auto table : {scenePictureCommands, sceneSpriteCommands, sceneDrawCommands, effectCommands,
                           imageUtilityCommands})
            for (const CommandSpec& spec : table()) joined.push_back(spec);
        return joined;
    }();
    return all;
}

}  // namespace vm

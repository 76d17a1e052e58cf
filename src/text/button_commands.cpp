// The button table and its settings: picture, sprite, extended and text
// buttons, `btndef`, and the commands around the button wait.
#include <algorithm>

#include "engine.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "platform/common/sjis_literal.h"
#include "text/button_wait.h"
#include "text/choice_commands.h"
#include "text/choice_text.h"
#include "text/text_layer.h"

namespace vm {

namespace {

ChoiceState& choices(Engine& e) { return e.text.choices; }

// The table has 512 slots and the last is never used.
void addButton(Engine& e, const Button& b) {
    // With 512 slots, 510 buttons pass the check and become 511; the next add gives 512 >= 512 and
    // raises the error.
    auto& buttons = choices(e).buttons;
    if (buttons.size() + 1 >= ChoiceState::kTableSlots)
        e.scriptError(sj("エラー"), sj("ボタン定義がオーバーフローしました。btndef命令は適切に使われていますか？"));
    buttons.push_back(b);
}

// A button over sprite n's current position and cell size; nothing when
// the sprite holds no picture.
bool spriteButton(Engine& e, int n, int number, ButtonKind kind, Button& out) {
    const Sprite& s = spriteAt(e, n);
    if (!s.surface.hasPicture()) return false;
    // The output is reset first, so no field of an earlier button is carried over.
    out = Button{};
    out.number = number;
    out.left = s.x;
    out.top = s.y;
    // The width is one cell, while the height is the whole image.
    out.width = s.surface.drawnCellWidth();
    out.height = s.surface.image.height;
    out.kind = kind;
    out.sprite = n;
    return true;
}

struct SpriteArgs {
    int sprite = 0, number = 0;
};

SpriteArgs readSpriteArgs(Engine& e) {
    SpriteArgs a;
    a.sprite = e.reader.intExpr();
    e.reader.expectComma();
    a.number = e.reader.intExpr();
    return a;
}

void defineSpriteButton(Engine& e, bool onlyWithCells, bool replace) {
    const SpriteArgs a = readSpriteArgs(e);
    Button b;
    // A sprite without a picture adds nothing and raises no error.
    if (!spriteButton(e, a.sprite, a.number, ButtonKind::Sprite, b)) return;
    // The cell-checking form needs more than one cell.
    if (onlyWithCells && spriteAt(e, a.sprite).surface.cellCount <= 1) return;
    auto& buttons = choices(e).buttons;
    if (replace) {
        // `spbtn2` overwrites the first button with the same number and keeps its place in the
        // table. Only when none matches is the button appended.
        auto it = std::find_if(buttons.begin(), buttons.end(), [&](const Button& x) { return x.number == a.number; });
        if (it != buttons.end()) {
            *it = b;
            return;
        }
    }
    addButton(e, b);
}

void defineExtendedButton(Engine& e, bool onlyWithCells) {
    const SpriteArgs a = readSpriteArgs(e);
    e.reader.expectComma();
    std::string control = e.reader.strExpr();
    Button b;
    const bool hasPicture = spriteButton(e, a.sprite, a.number, ButtonKind::Extended, b);
    // The control string is already read, so the reader stays in step even when nothing is added.
    if (onlyWithCells && (!hasPicture || spriteAt(e, a.sprite).surface.cellCount < 2)) return;
    // Without a picture the button still goes in, with only its number, kind, sprite and control
    // set.
    if (!hasPicture) {
        b = Button{};
        b.number = a.number;
        b.kind = ButtonKind::Extended;
        b.sprite = a.sprite;
    }
    b.control = std::move(control);
    addButton(e, b);
}

void storeResult(Engine& e, const char* message, ButtonWaitKind kind, bool emptiesTable) {
    const int var = e.reader.intVarTarget(sj("構文エラー"), sj(message));
    // The target variable is read before the wait and is written after it.
    const int result = buttonWait(e, kind);
    e.vars.setInt(var, result);
    // Only a positive result empties the table and drops the picture, so a result of 0 or less
    // keeps the buttons for another wait.
    if (emptiesTable && result > 0) {
        choices(e).buttons.clear();
        choices(e).buttonPicture.reset();
    }
    // A links-only wait always clears the display's links, whatever the result.
    if (kind == ButtonWaitKind::LinksOnly) e.text.display.links.clear();
}

}  // namespace

void cmd_btndef(Engine& e) {
    ChoiceState& c = choices(e);
    const std::string name = e.reader.strExpr();
    // Settings and buttons are reset for every name. "clear" keeps the current picture, while any
    // other name drops it; an empty name leaves no picture.
    c.settings = ButtonSettings{};
    c.buttons.clear();
    if (name == "clear") return;
    c.buttonPicture.reset();
    if (!name.empty()) loadImage(e, c.buttonPicture, name);
}

void cmd_btn(Engine& e) {
    int v[7];
    for (int i = 0; i < 7; ++i) {
        if (i) e.reader.expectComma();
        // The values are number, left, top, width, height, then `sourceX` and `sourceY`.
        v[i] = e.reader.intExpr();
    }
    Button b;
    b.number = v[0];
    b.left = v[1];
    b.top = v[2];
    b.width = v[3];
    b.height = v[4];
    b.sourceX = v[5];
    b.sourceY = v[6];
    addButton(e, b);
}

void cmd_spbtn(Engine& e) { defineSpriteButton(e, false, false); }
void cmd_spbtn2(Engine& e) { defineSpriteButton(e, false, true); }
void cmd_cellcheckspbtn(Engine& e) { defineSpriteButton(e, true, false); }
void cmd_exbtn(Engine& e) { defineExtendedButton(e, false); }
void cmd_cellcheckexbtn(Engine& e) { defineExtendedButton(e, true); }
void cmd_exbtn_d(Engine& e) { choices(e).settings.defaultString = e.reader.strExpr(); }

void cmd_textexbtn(Engine& e) {
    const int number = e.reader.intExpr();
    e.reader.expectComma();
    const std::string control = e.reader.strExpr();
    const auto& links = e.text.display.links;
    auto& controls = choices(e).linkControls;
    // Resizing drops controls past the current link count and gives new links empty strings. Every
    // link whose id equals the number then gets the control.
    controls.resize(links.size());
    for (size_t i = 0; i < links.size(); ++i)
        if (links[i].id == number) controls[i] = control;
}

void cmd_cselbtn(Engine& e) {
    int v[4];
    for (int i = 0; i < 4; ++i) {
        if (i) e.reader.expectComma();
        v[i] = e.reader.intExpr();
    }
    const auto& items = choices(e).cselItems;
    const TextWindow& w = e.text.window;
    Button b;
    b.kind = ButtonKind::CselText;
    b.cselItem = v[0];
    b.number = v[1];
    b.left = v[2];
    b.top = v[3];
    // An item index out of range counts as 0 bytes.
    const int bytes = v[0] >= 0 && static_cast<size_t>(v[0]) < items.size() ? static_cast<int>(items[v[0]].text.size()) : 0;
    // Width and height come from half the byte length times the pitch. For an 8-byte item with
    // `pitchX` 24, a horizontal window gives width 96; a vertical window gives height 4 times
    // `pitchY`.
    b.width = w.vertical ? w.pitchX : bytes * w.pitchX / 2;
    b.height = w.vertical ? bytes * w.pitchY / 2 : w.pitchY;
    addButton(e, b);
}

void cmd_delbtn(Engine& e) {
    const int number = e.reader.intExpr();
    // Matching buttons are moved to left 999 rather than removed, so they still take their slots.
    for (Button& b : choices(e).buttons)
        if (b.number == number) b.left = 999;
}

void cmd_btncancel(Engine& e) {
    auto& buttons = choices(e).buttons;
    // The last n buttons go: 5 with 3 buttons removes 3, and a negative count removes none.
    const int n = std::clamp(e.reader.intExpr(), 0, static_cast<int>(buttons.size()));
    buttons.resize(buttons.size() - n);
}

void cmd_btndown(Engine& e) { choices(e).settings.onPress = e.reader.intExpr() != 0; }
// Reads no argument.
void cmd_transbtn(Engine& e) { choices(e).settings.transparentHit = true; }
void cmd_maskbtn(Engine& e) { choices(e).settings.maskValue = e.reader.intExpr(); }
void cmd_btnarea(Engine& e) { choices(e).settings.area = e.reader.intExpr(); }
void cmd_btnnowindowerase(Engine& e) { choices(e).keepWindow = true; }

void cmd_getmouseover(Engine& e) {
    ButtonSettings& s = choices(e).settings;
    s.mouseOverLow = e.reader.intExpr();
    e.reader.expectComma();
    s.mouseOverHigh = e.reader.intExpr();
}

void cmd_btntime(Engine& e) {
    choices(e).settings.timeLimit = e.reader.intExpr();
    // `btntime` clears `waitVoice` and `btntime2` sets it; both overwrite the time limit.
    choices(e).settings.waitVoice = false;
}

void cmd_btntime2(Engine& e) {
    choices(e).settings.timeLimit = e.reader.intExpr();
    choices(e).settings.waitVoice = true;
}

void cmd_escoutcursor(Engine& e) {
    ButtonSettings& s = choices(e).settings;
    s.escMoveCursor = true;
    s.escX = e.reader.intExpr();
    e.reader.expectComma();
    s.escY = e.reader.intExpr();
}

// Each of these only sets its key flag. The only command here that clears them again is `btndef`,
// through its reset of the settings.
void cmd_getcursor(Engine& e) { choices(e).settings.keys.cursor = true; }
void cmd_getenter(Engine& e) { choices(e).settings.keys.enter = true; }
void cmd_gettab(Engine& e) { choices(e).settings.keys.tab = true; }
void cmd_getfunction(Engine& e) { choices(e).settings.keys.function = true; }
void cmd_getpage(Engine& e) { choices(e).settings.keys.page = true; }
void cmd_getpageup(Engine& e) { choices(e).settings.keys.pageUp = true; }
void cmd_getinsert(Engine& e) { choices(e).settings.keys.insert = true; }
void cmd_getzxc(Engine& e) { choices(e).settings.keys.zxc = true; }
void cmd_getskipoff(Engine& e) { choices(e).settings.keys.skipOff = true; }
void cmd_spclclk(Engine& e) { choices(e).settings.keys.spaceClick = true; }

void cmd_btnwait(Engine& e) { storeResult(e, "btnwaitの第一引数は数字変数です。", ButtonWaitKind::Plain, true); }
// Unlike `btnwait`, it keeps the table after any result.
void cmd_btnwait2(Engine& e) { storeResult(e, "btnwaitの第一引数は数字変数です。", ButtonWaitKind::Plain, false); }
void cmd_textbtnwait(Engine& e) { storeResult(e, "textbtnwaitの第一引数は数字変数です。", ButtonWaitKind::InText, true); }
void cmd_tbtnwait(Engine& e) { storeResult(e, "tbtnwaitの第一引数は数字変数です。", ButtonWaitKind::LinksOnly, false); }

void cmd_getbtntimer(Engine& e) {
    const int var = e.reader.intVarTarget(sj("構文エラー"), sj("getbtntimerの第一引数は数字変数です。"));
    // The stored time is cast to a signed 32-bit value.
    e.vars.setInt(var, static_cast<int32_t>(choices(e).lastWaitTime));
}

void cmd_isdown(Engine& e) {
    const int var = e.reader.intVarTarget(sj("構文エラー"), sj("isdownの引数は数字変数です。"));
    e.vars.setInt(var, e.shell.input.leftHeld ? 1 : 0);
}

void cmd_gettextbtnstr(Engine& e) {
    const int var = e.reader.strVarTarget(sj("構文エラー"), sj("gettextbtnstrの第１引数は文字変数です。"));
    e.reader.expectComma();
    const int number = e.reader.intExpr();
    std::string text;
    // The first link with the number wins; when none matches, an empty string is stored.
    for (const TextLink& l : e.text.display.links)
        if (l.id == number) {
            text = l.text;
            break;
        }
    e.vars.setStr(var, text);
}

// The last chosen link back in linkColor, in the display where the page is.
void cmd_erasetextbtn(Engine& e) {
    const int index = choices(e).lastLinkIndex;
    const auto& links = e.text.display.links;
    // An index out of range, such as -1, does nothing.
    if (index < 0 || static_cast<size_t>(index) >= links.size()) return;
    const TextLink& l = links[index];
    const ClipRect r = drawChoiceText(e, e.gfx.displaySurface, l.text, l.left, l.top, e.text.window.linkColor);
    // Only the rectangle redrawn is shown, and an empty one leaves the frame as it is.
    if (!isEmpty(r)) e.frame.showFrom(e.gfx.displaySurface, r);
}

}  // namespace vm

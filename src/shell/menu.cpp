/*
 * Keeps the menu bar as a tree of Shift-JIS items in e.shell.menuBar and turns menu ids into
 * actions. buildResourceMenu fills the font list and the built-in bar, and script commands may
 * later reshape that bar. Every change to a check mark or to the bar ends in publishMenuBar, which
 * rebuilds a UTF-8 view of the whole tree and hands it to the platform with a visibility flag.
 * runMenuCommand tries the setting commands first, then font items, then the other commands.
 * postMenuCommand wraps that call in message pumping for script use.
 */
#include "shell/menu.h"

#include <algorithm>
#include <string>

#include "engine.h"
#include "platform/common/font.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "shell/dialogs.h"
#include "shell/message_box.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "text/modes.h"

namespace vm {

namespace {

// Pairs a lower-case script word with a menu id; menuWordId scans the table in order and takes the
// first match.
struct MenuWord {
    const char* word;
    int id;
};

const MenuWord kMenuWords[] = {
    {"reset", menu_id::Reset},         {"end", menu_id::End},           {"full", menu_id::Full},
    {"window", menu_id::Window},       {"version", menu_id::Version},   {"skip", menu_id::Skip},
    {"auto", menu_id::Auto},           {"cddrive", menu_id::CdDrive},   {"dwavevolume", menu_id::Volume},
    {"waveon", menu_id::WaveOn},       {"waveoff", menu_id::WaveOff},   {"cdon", menu_id::CdOn},
    {"cdoff", menu_id::CdOff},         {"textslow", menu_id::TextSlow}, {"textmiddle", menu_id::TextMiddle},
    {"textfast", menu_id::TextFast},   {"clickdef", menu_id::ClickDef}, {"clickpage", menu_id::ClickPage},
    {"kidokuon", menu_id::KidokuOn},   {"kidokuoff", menu_id::KidokuOff}, {"textspeed", menu_id::TextSpeed},
    {"autospeed", menu_id::AutoSpeed},
};

// The literal is UTF-8 in the source and is stored as Shift-JIS, like every item text in the bar.
MenuItem item(const char* utf8, int id, bool checked = false) { return MenuItem{sj(utf8), id, checked, {}}; }

// Popups carry id 0 and the popup flag, so they show as popups even while their child list is
// empty.
MenuItem popup(const char* utf8, std::vector<MenuItem> children) {
    return MenuItem{sj(utf8), 0, false, std::move(children), true};
}

// Items that exclude each other: checking one unchecks the rest.
const std::vector<std::vector<int>> kCheckGroups = {
    {menu_id::Full, menu_id::Window},
    {menu_id::ClickPage, menu_id::ClickDef},
    {menu_id::TextSlow, menu_id::TextMiddle, menu_id::TextFast},
    {menu_id::WaveOn, menu_id::WaveOff},
    {menu_id::CdOn, menu_id::CdOff},
    {menu_id::KidokuOn, menu_id::KidokuOff},
};

// Within every group that holds `id`, checks `id` and unchecks the rest; an id in no group changes
// no mark. The bar is published either way. Example: TextFast unchecks TextSlow and TextMiddle and
// checks TextFast.
void checkExclusively(Engine& e, int id) {
    for (const auto& group : kCheckGroups) {
        if (std::find(group.begin(), group.end(), id) == group.end()) continue;
        for (int other : group) setMenuCheck(e.shell.menuBar, other, other == id);
    }
    publishMenuBar(e);
}

// Font items use their index in fontFaces as id, which is below End because at most kMaxFontItems
// (180) are listed. Ids above AutoSpeed and negative ids also land here, and chooseFont's range
// check then ignores them.
bool isFontItem(int id) { return id == menu_id::DefaultFont || id < menu_id::End || id > menu_id::AutoSpeed; }

// The default item selects a fixed face; an index outside fontFaces returns before anything
// changes. The face becomes both the pending and the default face of the text window. Then every
// font index and the default item are unchecked and only the chosen id is checked.
void chooseFont(Engine& e, int id) {
    std::string face = sj("ＭＳ ゴシック");
    if (id != menu_id::DefaultFont) {
        if (id < 0 || static_cast<size_t>(id) >= e.shell.fontFaces.size()) return;
        face = e.shell.fontFaces[static_cast<size_t>(id)];
    }
    TextWindow& w = e.text.window;
    w.pendingFontFace = w.defaultFontFace = face;
    for (size_t i = 0; i < e.shell.fontFaces.size(); ++i) setMenuCheck(e.shell.menuBar, static_cast<int>(i), false);
    setMenuCheck(e.shell.menuBar, menu_id::DefaultFont, false);
    setMenuCheck(e.shell.menuBar, id, true);
    publishMenuBar(e);
}

// The speed index; it shows where the text speed follows the table
// (`textspeeddefault`, "!sd").
void setTextSpeed(Engine& e, int mode) { e.text.window.speedMode = mode; }

// Only a Yes answer sets returnToTitle; any other answer leaves the game as it is.
void askReset(Engine& e) {
    if (showMessageBox(e, sj("リセット確認"), sj("リセットしますか？"), MsgButtons::YesNo, MsgIcon::Question) ==
        MsgAnswer::Yes)
        e.interp.returnToTitle = true;
}

// Recurses through the children and converts each text to UTF-8; an item counts as a popup when it
// is flagged or has children.
void toMenuView(const std::vector<MenuItem>& items, std::vector<MenuItemView>& out) {
    for (const MenuItem& m : items) {
        MenuItemView v{sjisToUtf8(m.text), m.id, m.checked, {}, m.popup || !m.children.empty()};
        toMenuView(m.children, v.children);
        out.push_back(std::move(v));
    }
}

// The commands that only change a setting and its check mark.
bool runSettingCommand(Engine& e, int id) {
    PlayerSettings& s = e.shell.settings;
    switch (id) {
        // With auto-click on, returns true, so the command counts as handled, but noClickWait and
        // the check marks stay as they are.
        case menu_id::ClickPage:
            // Auto-click and page mode exclude each other: auto-click wins.
            if (e.text.waits.autoclickOn) return true;
            e.text.waits.noClickWait = true;
            break;
        case menu_id::ClickDef: e.text.waits.noClickWait = false; break;
        case menu_id::TextSlow: setTextSpeed(e, 0); break;
        case menu_id::TextMiddle: setTextSpeed(e, 1); break;
        case menu_id::TextFast: setTextSpeed(e, 2); break;
        case menu_id::WaveOn: setSoundOn(e, true); break;
        case menu_id::WaveOff: setSoundOn(e, false); break;
        case menu_id::CdOn: s.cdOn = true; break;
        case menu_id::CdOff: s.cdOn = false; break;
        case menu_id::KidokuOn: e.text.waits.readSkipOn = true; break;
        case menu_id::KidokuOff: e.text.waits.readSkipOn = false; break;
        // Unhandled ids return false so that runMenuCommand can try font items and the other
        // commands.
        default: return false;
    }
    // Every handled case ends here, which also publishes the bar.
    checkExclusively(e, id);
    return true;
}

}  // namespace

// The comparison is exact, so callers lower-case the word first. 0 means no command word, which
// cmd_insertmenu then reads as "font", "sub" or an error.
int menuWordId(std::string_view lowerWord) {
    for (const MenuWord& w : kMenuWords)
        if (lowerWord == w.word) return w.id;
    return 0;
}

// The child ids are indexes into fontFaces, whose names are already Shift-JIS. The default item
// comes last and starts checked.
MenuItem fontPopup(const Engine& e, std::string_view sjisTitle) {
    MenuItem font{std::string(sjisTitle), 0, false, {}, true};
    for (size_t i = 0; i < e.shell.fontFaces.size(); ++i)
        font.children.push_back(MenuItem{e.shell.fontFaces[i], static_cast<int>(i), false, {}});
    font.children.push_back(item("デフォルト", menu_id::DefaultFont, true));
    return font;
}

// fontFaces is refilled before the bar is built because fontPopup reads it. Families are sorted
// while still UTF-8, so the order follows UTF-8 bytes. The bar starts with Window, ClickDef,
// TextMiddle, WaveOn, CdOn and the default font checked, and it is not published here.
void buildResourceMenu(Engine& e) {
    e.shell.fontFaces.clear();
    std::vector<std::string> families = japaneseFontFamilies(kMaxFontItems);
    std::sort(families.begin(), families.end());
    for (const std::string& f : families) e.shell.fontFaces.push_back(utf8ToSjis(f));
    e.shell.menuBar = {
        popup("画面", {item("フルスクリーン", menu_id::Full), item("ウィンドウ", menu_id::Window, true)}),
        fontPopup(e, sj("フォント")),
        popup("表示形式", {item("デフォルト", menu_id::ClickDef, true), item("一ページごと", menu_id::ClickPage)}),
        popup("文字速度", {item("低速", menu_id::TextSlow), item("普通", menu_id::TextMiddle, true),
                           item("高速", menu_id::TextFast)}),
        popup("ボリューム", {item("オン", menu_id::WaveOn, true), item("オフ", menu_id::WaveOff),
                             item("ボリューム", menu_id::Volume)}),
        item("選択肢まで進む", menu_id::Skip),
        item("オートモード", menu_id::Auto),
        popup("CD-DA", {item("演奏ドライブ選択", menu_id::CdDrive),
                        popup("CD-DA再生", {item("オン", menu_id::CdOn, true), item("オフ", menu_id::CdOff)})}),
        item("バージョン情報", menu_id::Version),
        item("終了", menu_id::End),
    };
}

// Only leaves (items without children) change, and every popup is searched, so the same id in
// several popups changes everywhere.
void setMenuCheck(std::vector<MenuItem>& items, int id, bool checked) {
    for (MenuItem& m : items) {
        if (m.children.empty() && m.id == id) m.checked = checked;
        setMenuCheck(m.children, id, checked);
    }
}

// True when any leaf with `id`, at any depth, is checked.
bool menuChecked(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& m : items)
        if ((m.children.empty() && m.id == id && m.checked) || menuChecked(m.children, id)) return true;
    return false;
}

// The bar shows when it is not deleted and either the window is not full screen or the pointer has
// revealed it.
void publishMenuBar(Engine& e) {
    const ShellState& sh = e.shell;
    bool shown = !sh.menuDeleted && (!sh.fullScreen || sh.menuShownInFullScreen);
    std::vector<MenuItemView> view;
    toMenuView(sh.menuBar, view);
    e.platform.setMenuBar(view, shown);
}

// Check marks are synced even when the mode does not change. A real switch hides the bar again
// until the pointer reaches the top, and it publishes a second time so the new visibility reaches
// the platform.
void setFullScreen(Engine& e, bool on) {
    checkExclusively(e, on ? menu_id::Full : menu_id::Window);
    if (e.shell.fullScreen == on) return;
    e.shell.fullScreen = on;
    e.shell.menuShownInFullScreen = false;
    e.platform.setFullScreen(on);
    publishMenuBar(e);
}

// Publishes only when visibility flips: y = 5 shows the bar, and y = 20 hides it again.
void noteMenuPointer(Engine& e, int y) {
    if (!e.shell.fullScreen || e.shell.menuDeleted) return;
    bool show = y < 20;
    if (show == e.shell.menuShownInFullScreen) return;
    e.shell.menuShownInFullScreen = show;
    publishMenuBar(e);
}

// The order matters: setting commands and font ids are sorted out first, and unknown ids are
// ignored. End goes through the Close event, so the player is still asked to confirm.
void runMenuCommand(Engine& e, int id) {
    if (runSettingCommand(e, id)) return;
    if (isFontItem(id)) return chooseFont(e, id);
    switch (id) {
        case menu_id::End: handleEvent(e, Event{Event::Type::Close}); break;
        case menu_id::Full: setFullScreen(e, true); break;
        case menu_id::Window: setFullScreen(e, false); break;
        case menu_id::ToggleFull: setFullScreen(e, !e.shell.fullScreen); break;
        case menu_id::Version: versionItem(e); break;
        case menu_id::Skip: startSkipMode(e); break;
        case menu_id::Auto: e.shell.input.autoMode = true; break;
        case menu_id::CdDrive: cdDriveDialog(e); break;
        case menu_id::Volume: volumeDialog(e); break;
        case menu_id::Reset: askReset(e); break;
        case menu_id::TextSpeed: textSpeedDialog(e); break;
        case menu_id::AutoSpeed: autoSpeedDialog(e); break;
        default: break;
    }
}

// Each pump step sleeps 2 ms (5 ms when slow), so about 100 ms (or 250 ms) of events are handled
// before the command and as much after it.
void postMenuCommand(Engine& e, int id, bool slowPump) {
    for (int i = 0; i < 50; ++i) pumpMessage(e, slowPump);
    runMenuCommand(e, id);
    for (int i = 0; i < 50; ++i) pumpMessage(e, slowPump);
}

}  // namespace vm

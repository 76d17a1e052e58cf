// Commands of the shell subsystem: the window, the menu bar and the input
// dialogs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine.h"
#include "interp/command_args.h"
#include "platform/common/ascii.h"
#include "platform/common/sjis_literal.h"
#include "shell/dialogs.h"
#include "shell/text_field.h"
#include "shell/menu.h"
#include "shell/program_commands.h"

namespace vm {

namespace {

// Reports the message under the fixed caption エラー.
void menuError(Engine& e, const char* message) { e.scriptError(sj("エラー"), sj(message)); }

// Stores 1 in full screen, else 0.
void cmd_isfull(Engine& e) {
    e.vars.setInt(intVarArg(e, "isfullの引数は数字変数です。"), e.shell.fullScreen ? 1 : 0);
}

// Full screen is left first, then the window is minimised.
void cmd_minimizewindow(Engine& e) {
    if (e.shell.fullScreen) setFullScreen(e, false);
    e.platform.minimizeWindow();
}

// Reports the script's screen size. Both variables are read before either is set.
void cmd_getwindowsize(Engine& e) {
    int w = intVarArg(e, "getwindowsizeの引数は数字変数です。");
    e.reader.expectComma();
    int h = intVarArg(e, "getwindowsizeの引数は数字変数です。");
    e.vars.setInt(w, e.script.screenWidth);
    e.vars.setInt(h, e.script.screenHeight);
}

// A second call is an error. Clearing the bar marks it customised, which insertmenu requires.
void cmd_resetmenu(Engine& e) {
    if (e.shell.menuCustomised) menuError(e, "resetmenuは一度だけしか使えません。");
    e.shell.menuCustomised = true;
    e.shell.menuBar.clear();
    publishMenuBar(e);
}

// Descends `depth` times into the first item's popup.
std::vector<MenuItem>* menuLevel(std::vector<MenuItem>* level, int depth) {
    for (int i = 0; i < depth && level && !level->empty(); ++i) level = &level->front().children;
    return level;
}

// Items are inserted at the front of their level, so they appear in reverse script order:
// inserting X, then Y, shows Y before X. A word with no command id must be "font" (a font popup
// titled with the text) or "sub" (an empty popup).
void cmd_insertmenu(Engine& e) {
    std::string text = e.reader.strExpr();
    e.reader.expectComma();
    std::string word = lowerAsciiBytes(e.reader.identifier());
    int depth = e.reader.commaFollows() ? nextInt(e) : 0;
    if (!e.shell.menuCustomised) menuError(e, "resetmenuを使わないとメニューをカスタムできません。");
    MenuItem item{text, menuWordId(word), false, {}};
    if (word == "textspeed") e.shell.textSpeedMenuItem = e.text.window.menuHasTextSpeed = true;
    if (item.id == 0) {
        if (word == "font") item = fontPopup(e, text);
        else if (word == "sub") item.popup = true;
        else menuError(e, "メニューカスタマイズ指定が間違っています。");
    }
    std::vector<MenuItem>* level = menuLevel(&e.shell.menuBar, depth);
    level->insert(level->begin(), std::move(item));
    publishMenuBar(e);
}

// Removes only top-level items; a position out of range removes nothing, but the bar is still
// published.
void cmd_killmenu(Engine& e) {
    int32_t position = e.reader.intExpr();
    auto& bar = e.shell.menuBar;
    if (position >= 0 && static_cast<size_t>(position) < bar.size()) bar.erase(bar.begin() + position);
    publishMenuBar(e);
}

void cmd_deletemenu(Engine& e) {
    e.shell.menuDeleted = true;
    publishMenuBar(e);
}

// Sets musicSliderOff in the player settings.
void cmd_delbgmvol(Engine& e) { e.shell.settings.musicSliderOff = true; }

// One command function per menu id, each running that id as the menu item does.
template <int Id>
void cmd_menu(Engine& e) { postMenuCommand(e, Id); }

// Uses the slower 5 ms pump steps.
void cmd_menu_cd_off(Engine& e) { postMenuCommand(e, menu_id::CdOff, true); }

// The optional sizes of the dialog (font, width, edit height and width in
// points) only shape the window; they are read and left to the platform.
void skipDialogSizes(Engine& e) {
    // Reads four integers only when a comma follows.
    if (!e.reader.commaFollows()) return;
    for (int i = 0; i < 4; ++i) nextInt(e);
}

void storeInput(Engine& e, int var, const InputRequest& request) {
    e.vars.setStr(var, runInputDialog(e, request));
}

// The arguments of `inputstr` and `input` after the variable, then the dialog.
void inputText(Engine& e, int var, bool withDefault) {
    // The arguments are read in this order: prompt, the default when `withDefault` is set, maximum
    // length, full-width flag, then the optional sizes.
    InputRequest r;
    r.prompt = nextStr(e);
    if (withDefault) r.defaultText = nextStr(e);
    r.maxLength = nextInt(e);
    r.fullWidthOnly = nextInt(e) != 0;
    skipDialogSizes(e);
    storeInput(e, var, r);
}

void cmd_inputstr(Engine& e) { inputText(e, strVarArg(e, "inputstrの第一引数は文字変数です。"), false); }

void cmd_input(Engine& e) { inputText(e, strVarArg(e, "inputの第一引数は文字変数です。"), true); }

// A maximum length of -1 is passed for numbers. strtol reads the leading digits, so "12ab" gives
// 12 and a reply with no digits gives 0.
void cmd_inputnum(Engine& e) {
    int var = intVarArg(e, "inputnumの第一引数は数字変数です。");
    InputRequest r;
    r.prompt = nextStr(e);
    r.maxLength = -1;
    skipDialogSizes(e);
    e.vars.setInt(var, static_cast<int32_t>(std::strtol(runInputDialog(e, r).c_str(), nullptr, 10)));
}

// An edit field on the window at the rectangle (right and bottom
// inclusive), in a font of the two sizes given (height, then width).
void cmd_textfield(Engine& e) {
    // Width and height count both ends, so 10..19 gives 10. A reversed corner gives 0, and the
    // 64-bit arithmetic is clamped to the int range.
    int var = e.reader.strVarTarget(sj("エラー"), sj("textfield命令の第一引数は文字列変数です"));
    int corner[4];
    for (int& v : corner) v = nextInt(e);
    TextFieldRequest r;
    auto span = [](int from, int to) { return static_cast<int>(std::clamp<int64_t>(int64_t{to} - from + 1, 0, INT32_MAX)); };
    r.area = Rect{corner[0], corner[1], span(corner[0], corner[2]), span(corner[1], corner[3])};
    r.fontHeight = nextInt(e);
    r.fontWidth = nextInt(e);
    r.fullWidthOnly = nextInt(e) != 0;
    r.text = e.vars.getStr(var);
    e.platform.transcript("textfield: " + std::to_string(corner[0]) + "," + std::to_string(corner[1]) + "," +
                          std::to_string(corner[2]) + "," + std::to_string(corner[3]));
    e.vars.setStr(var, runTextField(e, r));
}

// The commands that shape the menu bar or the volume sliders are marked DefineOnly.
const CommandSpec kCommands[] = {
    {"shell", cmd_shell},
    {"winexec", cmd_winexec},
    {"isfull", cmd_isfull},
    {"minimizewindow", cmd_minimizewindow},
    {"getwindowsize", cmd_getwindowsize},
    {"resetmenu", cmd_resetmenu, Phase::DefineOnly},
    {"insertmenu", cmd_insertmenu, Phase::DefineOnly},
    {"killmenu", cmd_killmenu, Phase::DefineOnly},
    {"deletemenu", cmd_deletemenu, Phase::DefineOnly},
    {"delbgmvol", cmd_delbgmvol, Phase::DefineOnly},
    {"menu_full", cmd_menu<menu_id::Full>},
    {"menu_window", cmd_menu<menu_id::Window>},
    {"menu_click_page", cmd_menu<menu_id::ClickPage>},
    {"menu_click_def", cmd_menu<menu_id::ClickDef>},
    {"menu_automode", cmd_menu<menu_id::Auto>},
    {"menu_dwavvol", cmd_menu<menu_id::Volume>},
    {"menu_cd_on", cmd_menu<menu_id::CdOn>},
    {"menu_cd_off", cmd_menu_cd_off},
    {"menu_end", cmd_menu<menu_id::End>},
    {"inputstr", cmd_inputstr},
    {"input", cmd_input},
    {"inputnum", cmd_inputnum},
    {"textfield", cmd_textfield},
};

}  // namespace

std::span<const CommandSpec> shellCommands() { return kCommands; }

}  // namespace vm

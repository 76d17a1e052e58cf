// Commands of saving and loading, the right-click menu and the system calls.
#include "engine.h"
#include "interp/command_args.h"
#include "text/save_load.h"
#include "text/system_menu.h"

namespace vm {

namespace {

// The index in kWords is cast to MenuAction, so the list must keep the enum's order: "save"
// becomes action 3. An unknown word returns false and leaves `action` untouched.
bool actionOfWord(const std::string& word, MenuAction& action) {
    static const char* const kWords[] = {"lookback", "windowerase", "load",    "save",     "reset", "skip",
                                         "savedlg",  "loaddlg",     "lookback2", "resetdlg", "end"};
    for (size_t i = 0; i < std::size(kWords); ++i) {
        if (word != kWords[i]) continue;
        action = static_cast<MenuAction>(i);
        return true;
    }
    return false;
}

// Replaces the whole item list: pairs of text and action word are read while a comma follows. Any
// rmenu also switches right clicks to the menu.
void cmd_rmenu(Engine& e) {
    SystemMenuState& m = e.text.menu;
    m.items.clear();
    do {
        RightMenuItem item;
        item.text = e.reader.strExpr();
        e.reader.expectComma();
        if (!actionOfWord(e.reader.identifier(), item.action))
            e.scriptError(sj("エラー"), sj("rmenu命令へのパラメータが間違っています。"));
        // The menu has room for 50 items; more are read and left out.
        if (m.items.size() < SystemMenuState::kMaxItems) m.items.push_back(std::move(item));
    } while (e.reader.accept(','));
    e.text.waits.rightClickMode = RightClickMode::Menu;
}

// The command ignores saveGame's return; the script sees success or failure through the result
// value that saveGame sets.
void cmd_savegame(Engine& e) { saveGame(e, e.reader.intExpr()); }

void cmd_savegame2(Engine& e) {
    const int slot = e.reader.intExpr();
    e.reader.expectComma();
    const std::string text = e.reader.strExpr();
    saveGame(e, slot, &text);
}

// A slot without a file returns false, and the command then goes on with the next statement.
void cmd_loadgame(Engine& e) { loadGame(e, e.reader.intExpr()); }

void cmd_roff(Engine& e) { e.text.waits.rightClickMode = RightClickMode::Nothing; }
void cmd_rlookback(Engine& e) { e.text.waits.rightClickMode = RightClickMode::Lookback; }
// Any non-zero value enables right clicks; 0 disables them.
void cmd_rmode(Engine& e) { e.text.menu.rightClickEnabled = e.reader.intExpr() != 0; }
void cmd_systemcall(Engine& e) { systemCall(e, e.reader.identifier()); }

void cmd_menusetwindow(Engine& e) {
    MenuLook& look = e.text.menu.look;
    // Six integers, each followed by a comma, then the darkening colour as the seventh argument.
    for (int32_t* v : {&look.fontWidth, &look.fontHeight, &look.spacingX, &look.spacingY, &look.bold, &look.shadow}) {
        *v = e.reader.intExpr();
        e.reader.expectComma();
    }
    look.darken = colourArg(e, "menusetwindowのパラメータが違います。");
}

void cmd_menuselectcolor(Engine& e) {
    MenuLook& look = e.text.menu.look;
    const char* message = "menuselectcolorのパラメータが違います。";
    look.onColour = colourArg(e, message);
    e.reader.expectComma();
    look.offColour = colourArg(e, message);
    e.reader.expectComma();
    look.unusableColour = colourArg(e, message);
}

void cmd_menuselectvoice(Engine& e) {
    // Exactly seven sound names, comma-separated, stored in slot order.
    std::array<std::string, 7>& sounds = e.text.menu.sounds;
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (i > 0) e.reader.expectComma();
        sounds[i] = e.reader.strExpr();
    }
}

// The menu setup commands carry Phase::DefineOnly; saving, loading, rmode and systemcall use the
// table's default phase.
const CommandSpec kCommands[] = {
    {"savegame", cmd_savegame},
    {"savegame2", cmd_savegame2},
    {"loadgame", cmd_loadgame},
    {"rmenu", cmd_rmenu, Phase::DefineOnly},
    {"roff", cmd_roff, Phase::DefineOnly},
    {"rlookback", cmd_rlookback, Phase::DefineOnly},
    {"rmode", cmd_rmode},
    {"systemcall", cmd_systemcall},
    {"menusetwindow", cmd_menusetwindow, Phase::DefineOnly},
    {"menuselectcolor", cmd_menuselectcolor, Phase::DefineOnly},
    {"menuselectvoice", cmd_menuselectvoice, Phase::DefineOnly},
};

}  // namespace

std::span<const CommandSpec> menuCommands() { return kCommands; }

}  // namespace vm

/*
 * Handles right clicks at waits and the `systemcall` command. Both paths go through
 * rightClickAction, or through runMenuLoop for "rmenu", under a BusyFlag, so a right click during
 * an action starts nothing. The menu loop runs one action at a time through runAction. That may
 * open the slot list, ask yes/no questions, reset, skip or end. Done leaves the loop, and
 * Cancelled shows the menu again. After any system call a requested reset is carried out and the
 * persist "loaded" flag is cleared.
 */
#include "text/system_menu.h"

#include <cstdio>

#include "engine.h"
#include "interp/main_loop.h"
#include "graphics/scene.h"
#include "persist/persist.h"
#include "persist/persist_files.h"
#include "script/labels.h"
#include "shell/message_box.h"
#include "text/window_erase.h"
#include "shell/shell.h"
#include "text/menu_select.h"
#include "text/modes.h"
#include "text/save_load.h"
#include "text/text_window.h"
#include "text/waits.h"

namespace vm {

namespace {

// What running one action did to the menu loop around it.
enum class Outcome { Done, Cancelled };

// Sets `busy` for its lifetime and clears it on every way out, including exceptions such as
// ProgramExit. Copying is deleted so only one object clears the flag.
class BusyFlag {
public:
    explicit BusyFlag(SystemMenuState& m) : m_(m) { m_.busy = true; }
    ~BusyFlag() { m_.busy = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    SystemMenuState& m_;
};

// Enters the `rgosub` routine in place of the wait. The pushed return point is the resume position
// set by clickWaitHere, or the reader position when none is set. The wait is flagged to resume
// with `resumeKind` once the routine returns.
void enterRightClickRoutine(Engine& e, int resumeKind) {
    if (e.gosub.full()) e.scriptError(sj("スタックエラー"), sj("rgosub処理のせいでスタックが溢れました。"));
    TextEngineState& d = e.text.display;
    // The wait comes back when the routine returns; the text after it is read again.
    e.gosub.push(d.resumePos >= 0 ? d.resumePos : e.reader.pos);
    e.interp.waitResume = true;
    e.interp.waitResumeKind = resumeKind;
    d.waitInterrupted = true;
    jumpToLabel(e, e.interp.rightClickHook.label);
}

// True only when the yes/no prompt answers 1.
bool confirmedBy(Engine& e, const char* question) { return askYesNo(e, sj(question)) == 1; }

// Turns spaces and ASCII digits into their full-width forms and leaves every other byte as it is.
// For example, " 3" becomes a full-width space followed by full-width 3.
std::string fullWidthText(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        if (c == ' ') {
            out += sj("　");
        } else if (c >= '0' && c <= '9') {
            out += fullWidthNumber(c - '0');
        } else {
            out += c;
        }
    }
    return out;
}

// Lists the slots, confirms, saves or loads. True once that happened.
bool runSlotList(Engine& e, bool saving) {
    // Rebuilds the list on each pass, so a slot saved a moment ago shows its new time.
    const PersistState& p = e.persist;
    while (true) {
        std::vector<MenuLine> lines;
        for (int slot = 1; slot <= p.slotCount; ++slot) {
            const bool exists = findPersistFile(e, saveFileName(slot)).has_value();
            // A slot is selectable when its file exists; when saving, every slot is selectable.
            lines.push_back({slotLineText(e, slot), exists || saving});
        }
        const int chosen = chooseFromMenu(e, saving ? p.saveTitle : p.loadTitle, lines);
        if (chosen < 0) return false;
        const std::string& item = lines[static_cast<size_t>(chosen)].text;
        const std::string question = saving ? item + sj("にセーブします。よろしいですか？")
                                            : item + sj("をロードします。よろしいですか？");
        const int answer = askYesNo(e, question);
        if (answer == 1) {
            if (saving) {
                // Menu index 0 is slot 1, so the slot number is chosen + 1.
                if (saveGame(e, chosen + 1)) return true;
                // The slot keeps its old file; the player picks again.
                showMessageBox(e, sj("セーブエラー"), item + sj("にセーブできませんでした。"), MsgButtons::Ok,
                               MsgIcon::Warning);
                continue;
            }
            // A failed load ends the list as cancelled, with no message.
            if (!loadGame(e, chosen + 1)) return false;
            // The text line the menu interrupted belongs to the old game.
            e.text.display.waitInterrupted = true;
            return true;
        }
        // A "no" answer shows the list again, unless the wait was aborted meanwhile.
        if (waitAborted(e)) return false;
    }
}

Outcome saveLoadDialog(Engine& e, bool saving) {
    // Nothing is saved or loaded here; the dialog only shows and closes.
    showMessageBox(e, sj(saving ? "セーブメニュー" : "ロードメニュー"), "", MsgButtons::OkCancel, MsgIcon::None);
    return Outcome::Done;
}

// Only sets returnToTitle; systemCall then calls runRequestedReset after the action returns.
Outcome requestReset(Engine& e, bool confirmed) {
    if (!confirmed) return Outcome::Cancelled;
    e.interp.returnToTitle = true;
    return Outcome::Done;
}

// After a yes, this never returns: it sets the exit flag and throws ProgramExit{0}.
Outcome endGame(Engine& e) {
    if (!confirmedBy(e, "終了します。よろしいですか？")) return Outcome::Cancelled;
    e.shell.exitFlag = true;
    throw ProgramExit{0};
}

// Runs one action and reports whether the menu should close. The slot lists, resets and end count
// as Cancelled when the player declines, which keeps the menu open.
Outcome runAction(Engine& e, MenuAction action) {
    TextWindow& w = e.text.window;
    switch (action) {
    case MenuAction::Lookback:
        e.text.handlers->openLookback(e);
        return Outcome::Done;
    case MenuAction::WindowErase: windowErase(e); return Outcome::Done;
    case MenuAction::Load: return runSlotList(e, false) ? Outcome::Done : Outcome::Cancelled;
    case MenuAction::Save: return runSlotList(e, true) ? Outcome::Done : Outcome::Cancelled;
    case MenuAction::Reset: return requestReset(e, confirmedBy(e, "リセットします。よろしいですか？"));
    case MenuAction::Skip: startSkipMode(e); return Outcome::Done;
    case MenuAction::SaveDialog: return saveLoadDialog(e, true);
    case MenuAction::LoadDialog: return saveLoadDialog(e, false);
    case MenuAction::Lookback2:
        clearPage(e);
        // Clears the page and marks the window both unwanted and undrawn.
        w.windowWanted = w.windowDrawn = 0;
        return Outcome::Done;
    case MenuAction::ResetDialog:
        return requestReset(e, showMessageBox(e, sj("タイトルに戻る"), sj("タイトルに戻ります。よろしいですか？"),
                                              MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes);
    case MenuAction::End: return endGame(e);
    }
    return Outcome::Done;
}

// The menu of `rmenu` until an action is carried out or the menu is left;
// with an action given, that action alone.
void runMenuLoop(Engine& e, const MenuAction* given) {
    const SystemMenuState& m = e.text.menu;
    while (true) {
        MenuAction action;
        if (given) {
            action = *given;
        } else {
            std::vector<MenuLine> lines;
            for (const RightMenuItem& item : m.items) lines.push_back({item.text, true});
            const int chosen = chooseFromMenu(e, "", lines);
            if (chosen < 0) return;
            action = m.items[static_cast<size_t>(chosen)].action;
        }
        if (runAction(e, action) == Outcome::Done || given || waitAborted(e)) return;
    }
}

// A given action skips the mode and rmode checks; only `busy` can stop it. Without one, the
// right-click mode decides: a subroutine, the lookback, the menu, or, for any other mode that is
// not Nothing, erasing the window.
void rightClickAction(Engine& e, const MenuAction* given, int resumeKind) {
    SystemMenuState& m = e.text.menu;
    const RightClickMode mode = e.text.waits.rightClickMode;
    if (m.busy || (!given && (mode == RightClickMode::Nothing || !m.rightClickEnabled))) return;
    BusyFlag busy(m);
    if (!given && mode == RightClickMode::Subroutine) return enterRightClickRoutine(e, resumeKind);
    if (!given && mode == RightClickMode::Lookback) {
        e.text.handlers->openLookback(e);
        return;
    }
    if (given || mode == RightClickMode::Menu) return runMenuLoop(e, given);
    windowErase(e);
}

}  // namespace

// A right click at a wait: the mode decides what happens.
void rightClickAtWait(Engine& e, int resumeKind) { rightClickAction(e, nullptr, resumeKind); }

// Clears pending clicks before anything runs. "rmenu" runs the menu with its own busy check, and
// "automode" only sets the flag. Any other word must be one of the nine in kWords, or a script
// error is raised. End and Lookback2 have no word here.
void systemCall(Engine& e, const std::string& word) {
    static const struct {
        const char* word;
        MenuAction action;
    } kWords[] = {
        {"lookback", MenuAction::Lookback}, {"windowerase", MenuAction::WindowErase}, {"reset", MenuAction::Reset},
        {"resetdlg", MenuAction::ResetDialog}, {"skip", MenuAction::Skip}, {"load", MenuAction::Load},
        {"save", MenuAction::Save}, {"loaddlg", MenuAction::LoadDialog}, {"savedlg", MenuAction::SaveDialog},
    };
    discardPendingClicks(e);
    if (word == "rmenu") {
        SystemMenuState& m = e.text.menu;
        if (!m.busy) {
            BusyFlag busy(m);
            runMenuLoop(e, nullptr);
        }
    } else if (word == "automode") {
        e.shell.input.autoMode = true;
    } else {
        const MenuAction* action = nullptr;
        for (const auto& w : kWords)
            if (word == w.word) action = &w.action;
        if (!action) e.scriptError(sj("エラー"), sj("systemcall命令へのパラメータが間違っています。"));
        // Resume kind 2 is passed for actions started from a command, distinct from the 0 and 1 of
        // '@' and '\' waits.
        rightClickAction(e, action, 2);
    }
    runRequestedReset(e);
    e.persist.loaded = false;
}

// Builds a slot's line. When there are more than 9 slots, slots 1 to 9 get an extra full-width
// space so that their numbers line up with two-digit ones.
std::string slotLineText(Engine& e, int slot) {
    const PersistState& p = e.persist;
    std::string text = p.slotWord;
    if (p.slotCount > 9 && slot <= 9) text += sj("　");
    text += fullWidthNumber(slot) + sj("　");
    const std::optional<LocalTime> t = persistFileTime(e, saveFileName(slot));
    if (!t) return text + sj("－－－－－－－－－－－－");
    char when[64];
    // Month, day and hour are padded with spaces, and the minute with a zero. For example, 3/14
    // 9:05 gives " 3", "14", " 9", "05", each followed by its mark; fullWidthText then makes the
    // spaces and digits full-width.
    std::snprintf(when, sizeof when, "%2d%s%2d%s%2d%s%02d%s", t->month, sj("月").c_str(), t->day, sj("日").c_str(),
                  t->hour, sj("時").c_str(), t->minute, sj("分").c_str());
    return text + fullWidthText(when);
}

}  // namespace vm

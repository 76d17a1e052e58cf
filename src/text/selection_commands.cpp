// The selection commands: `select`, `selgosub`, `selnum`, the custom
// selection `csel` with its readers, and the selection settings.
#include "engine.h"
#include "interp/command_args.h"
#include "interp/main_loop.h"
#include "platform/common/sjis_literal.h"
#include "script/labels.h"
#include "text/choice_commands.h"
#include "text/selection.h"
#include "text/text_display.h"
#include "text/waits.h"

namespace vm {

namespace {

ChoiceState& choices(Engine& e) { return e.text.choices; }

// Items "text, label, text, label, …" (or texts alone), continued over
// script lines after a trailing comma. More than `max` is refused: the
// item tables have that size.
std::vector<SelectionItem> readItems(Engine& e, bool withLabels, size_t max) {
    // Blanks and line ends are skipped before each text and label, so a list may continue on the
    // next script line. The size check runs before the push, so exactly `max` items are accepted
    // and one more is a script error.
    std::vector<SelectionItem> items;
    Reader& r = e.reader;
    do {
        r.skipBlanksAndLineEnds();
        SelectionItem item;
        item.text = r.strExpr();
        if (withLabels) {
            r.expectComma();
            r.skipBlanksAndLineEnds();
            item.label = r.label();
        }
        if (items.size() >= max) e.scriptError(sj("エラー"), sj("選択肢の数が多すぎます。"));
        items.push_back(std::move(item));
    } while (r.accept(','));
    return items;
}

// Shows the non-empty items and waits; the index into `items`, or -1 when
// nothing was chosen (the wait was interrupted, or nothing could be shown).
int runSelection(Engine& e, const std::vector<SelectionItem>& items) {
    // Empty texts are not shown, and `original` maps a shown index back to the item index: items
    // A, "", C show as A, C with original 0, 2, so picking C (k = 1) returns 2.
    std::vector<std::string> texts;
    std::vector<int> original;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].text.empty()) continue;
        texts.push_back(items[i].text);
        original.push_back(static_cast<int>(i));
    }
    if (texts.empty()) return -1;
    ChoiceState& c = choices(e);
    playChoiceSound(e, c.selectEnterVoice);
    // Skip mode always stops at a selection.
    e.shell.input.skipToChoice = false;
    e.text.window.windowWanted = 1;
    showTextWindow(e);
    const std::vector<ShownItem> shown = layOutItems(e, texts);
    transcriptSelection(e, shown);
    const int k = pickItem(e, shown, {c.selectOnColor, c.selectOffColor});
    if (k < 0) return -1;
    // The page is finished only after a choice; an interrupted wait leaves it as it was.
    finishPage(e);
    return original[k];
}

const SelectionItem& cselItem(Engine& e, int index) {
    const auto& items = choices(e).cselItems;
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        e.scriptError(sj("エラー"), sj("cselの選択肢の番号が範囲外です。"));
    return items[index];
}

}  // namespace

void cmd_select(Engine& e) {
    auto items = readItems(e, true, ChoiceState::kMaxSelectionItems);
    const int k = runSelection(e, items);
    // runRequestedReset runs whether or not an item was chosen.
    if (k >= 0) jumpToLabel(e, items[k].label);
    runRequestedReset(e);
}

void cmd_selgosub(Engine& e) {
    auto items = readItems(e, true, ChoiceState::kMaxSelectionItems);
    const int k = runSelection(e, items);
    if (k >= 0) callSubroutine(e, items[k].label, sj("gosub文のせいでスタックが溢れました。"));
    runRequestedReset(e);
}

void cmd_selnum(Engine& e) {
    const int var = e.reader.intVarTarget(sj("構文エラー"), sj("selnumの第一引数は数値変数です。"));
    e.reader.expectComma();
    auto items = readItems(e, false, ChoiceState::kMaxSelectionItems);
    const int k = runSelection(e, items);
    // The stored number counts empty, hidden items too, because it is the index into the read
    // list.
    if (k >= 0) e.vars.setInt(var, k);
    runRequestedReset(e);
}

void cmd_csel(Engine& e) {
    // Only stores the items and shows the window; the script's own `customsel` routine draws and
    // handles the choice through cselgoto, getcselnum and getcselstr.
    choices(e).cselItems = readItems(e, true, ChoiceState::kMaxCselItems);
    e.text.window.windowWanted = 1;
    showTextWindow(e);
    // Clears any pending save point before jumping to the routine.
    e.text.display.savePointPending = false;
    jumpToLabel(e, "customsel");
}

void cmd_cselgoto(Engine& e) {
    const SelectionItem& item = cselItem(e, e.reader.intExpr());
    // The label is copied out of the item table before finishPage and the jump run.
    const std::string label = item.label;
    finishPage(e);
    jumpToLabel(e, label);
}

void cmd_getcselnum(Engine& e) {
    const int var = e.reader.intVarTarget(sj("構文エラー"), sj("getcselnumの第一引数は数字変数です。"));
    e.vars.setInt(var, static_cast<int32_t>(choices(e).cselItems.size()));
}

void cmd_getcselstr(Engine& e) {
    const int var = e.reader.strVarTarget(sj("構文エラー"), sj("getcselstrの第一引数は文字変数です。"));
    e.reader.expectComma();
    const int index = e.reader.intExpr();
    const auto& items = choices(e).cselItems;
    // An out-of-range index stores an empty string instead of raising the error that cselgoto
    // gives.
    e.vars.setStr(var, index >= 0 && static_cast<size_t>(index) < items.size() ? items[index].text : std::string());
}

void cmd_selectcolor(Engine& e) {
    ChoiceState& c = choices(e);
    c.selectOnColor = colourArg(e, "selectcolorのパラメータが違います。");
    e.reader.expectComma();
    c.selectOffColor = colourArg(e, "selectcolorのパラメータが違います。");
}

// Three sounds in order: on entering the selection, on hovering an item, on clicking one.
void cmd_selectvoice(Engine& e) {
    ChoiceState& c = choices(e);
    c.selectEnterVoice = e.reader.strExpr();
    e.reader.expectComma();
    c.selectHoverVoice = e.reader.strExpr();
    e.reader.expectComma();
    c.selectClickVoice = e.reader.strExpr();
}

}  // namespace vm

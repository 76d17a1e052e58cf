// Commands of the text display: click characters, line-break tables, page
// modes, links, `br`, `puttext` and the `textgosub` helpers.
#include "engine.h"
#include "text/text_display.h"
#include "text/text_engine_commands.h"
#include "text/waits.h"

namespace vm {

// Reads the click characters, a comma, then the line count.
void cmd_clickstr(Engine& e) {
    TextEngineState& d = e.text.display;
    d.clickChars = e.reader.strExpr();
    e.reader.expectComma();
    d.clickLines = e.reader.intExpr();
}

// linepage and linepage2 rule each other out; only linepage2 sets the line count.
void cmd_linepage(Engine& e) {
    e.interp.linePage = true;
    e.interp.linePage2 = false;
}

void cmd_linepage2(Engine& e) {
    e.interp.linePage2 = true;
    e.interp.linePage = false;
    e.text.display.clickLines = e.reader.intExpr();
}

static void readKinsoku(Engine& e, bool append) {
    TextEngineState& d = e.text.display;
    std::string start = e.reader.strExpr();
    e.reader.expectComma();
    std::string end = e.reader.strExpr();
    // `setkinsoku` replaces both lists; `addkinsoku` appends to them.
    if (!append) d.lineStartForbidden.clear(), d.lineEndForbidden.clear();
    d.lineStartForbidden += start;
    d.lineEndForbidden += end;
}

void cmd_setkinsoku(Engine& e) { readKinsoku(e, false); }
void cmd_addkinsoku(Engine& e) { readKinsoku(e, true); }

void cmd_zenkakko(Engine& e) { e.interp.zenkakko = true; }
void cmd_clickskippage(Engine& e) { e.text.display.clickSkipsPage = true; }
void cmd_textbtnstart(Engine& e) { e.text.display.linkBase = e.reader.intExpr(); }

void cmd_br(Engine& e) { newTextLine(e); }

void cmd_puttext(Engine& e) {
    std::string text = e.reader.strExpr();
    displayText(e, text);
    // Runs any reset requested while the text was shown.
    runRequestedReset(e);
}

void cmd_ispage(Engine& e) {
    // The variable receives textHookKind.
    int var = e.reader.intVarTarget(sj("構文エラー"), sj("ispageの引数は数字変数です。"));
    e.vars.setInt(var, e.interp.textHookKind);
}

void cmd_getnextline(Engine& e) {
    const std::string& message = sj("getnextlineの第１，２引数は数字変数です。");
    int x = e.reader.intVarTarget(sj("構文エラー"), message);
    e.reader.expectComma();
    int y = e.reader.intVarTarget(sj("構文エラー"), message);
    const TextWindow& w = e.text.window;
    e.vars.setInt(x, w.textLeft);
    e.vars.setInt(y, w.textTop + (w.line + 1) * w.pitchY);
}

}  // namespace vm

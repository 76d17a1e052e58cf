#include "text/modes.h"

#include "engine.h"
#include "persist/persist.h"
#include "text/text_engine_commands.h"

namespace vm {

void startSkipMode(Engine& e) {
    const WaitState& w = e.text.waits;
    if (w.readSkipOn && w.readMarks.exists && !w.readMarks.isRead(e.reader.pos)) return;
    e.shell.input.skipToChoice = true;
}

void endSkipAndAutoModes(Engine& e) { e.shell.input.skipToChoice = e.shell.input.autoMode = false; }

void noteStatementRead(Engine& e) {
    ReadMarks& marks = e.text.waits.readMarks;
    if (!marks.exists) return;
    ScriptPos pos = e.reader.pos;
    if (e.text.waits.readSkipOn && !marks.isRead(pos)) e.shell.input.skipToChoice = false;
    marks.mark(pos);
}

void ReadMarks::create(ScriptPos bytes) {
    exists = true;
    // The stored file is as long as the script in whole bytes: the last
    // few positions of a script whose length is no multiple of 8 carry no mark.
    bits.assign(bytes > 0 ? static_cast<size_t>(bytes) / 8 : 0, 0);
}

void cmd_skipoff(Engine& e) { endSkipAndAutoModes(e); }

void cmd_isskip(Engine& e) {
    int var = e.reader.intVarTarget(sj("構文エラー"), sj("isskipの引数は数字変数です。"));
    e.vars.setInt(var, autoModeOn(e) ? 2 : skipModeOn(e) ? 1 : 0);
}

void cmd_kidokumode(Engine& e) { e.text.waits.readSkipOn = e.reader.intExpr() != 0; }

void cmd_kidokuskip(Engine& e) {
    e.text.waits.readMarks.create(e.script.length());
    readReadMarks(e);
}

// The same setting as `mode_ext`: the automatic mode is offered.
void cmd_automode(Engine& e) { e.interp.modeAuto = true; }

void cmd_automode_time(Engine& e) { e.text.waits.autoWait = e.reader.intExpr(); }

void cmd_automode_time2(Engine& e) {
    WaitState& w = e.text.waits;
    w.autoWaitMin = e.reader.intExpr();
    e.reader.expectComma();
    w.autoWait = e.reader.intExpr();
    e.reader.expectComma();
    w.autoWaitMax = e.reader.intExpr();
}

void cmd_autoclick(Engine& e) {
    WaitState& w = e.text.waits;
    w.autoclickTime = e.reader.intExpr();
    w.autoclickOn = w.autoclickTime != 0;
    // The menu's no-click-wait choice cannot stand beside auto-click.
    w.noClickWait = false;
}

}  // namespace vm

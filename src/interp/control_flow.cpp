// Jumps, subroutine calls and returns, line skips and restarts.
#include <string>

#include "engine.h"
#include "interp/main_loop.h"
#include "interp/script_commands.h"
#include "platform/common/sjis_literal.h"
#include "script/labels.h"
#include "text/text_display.h"

namespace vm {

namespace {

[[noreturn]] void stackError(Engine& e, const char* message) { e.scriptError(sj("スタックエラー"), sj(message)); }

// A plain `return` from a subroutine that a click wait entered gives the
// text display the same wait again.
void resumeInterruptedWait(Engine& e) {
    InterpState& in = e.interp;
    if (!in.waitResume) return;
    in.waitResume = false;
    if (in.waitResumeKind == 0) displayText(e, "@");
    if (in.waitResumeKind == 1) displayText(e, "\\");
}

[[noreturn]] void skipOutOfScript(Engine& e) {
    e.scriptError(sj("構文エラー"), sj("SKIPがスクリプトの範囲を飛び出しました。"));
}

// To the start of the n-th following line.
void skipLinesForward(Engine& e, int32_t n) {
    ScriptPos p = e.reader.pos;
    for (int32_t i = 0; i < n; ++i) {
        while (e.script.at(p) != '\n') {
            if (e.script.at(p) == '\0') skipOutOfScript(e);
            ++p;
        }
        ++p;
    }
    e.reader.pos = p;
}

// To the line |n| lines above the current one (the main loop steps over the
// line feed this leaves the position on).
void skipLinesBack(Engine& e, int32_t n) {
    ScriptPos p = e.reader.pos;
    if (e.script.at(p) == '\n') --p;
    for (int64_t i = 0; i < 1 - int64_t{n}; ++i) {
        while (p >= 0 && e.script.at(p) != '\n') --p;
        if (p < 0) skipOutOfScript(e);
        --p;
    }
    e.reader.pos = p + 1;
}

}  // namespace

void cmd_goto(Engine& e) { jumpToLabel(e, e.reader.label()); }

void cmd_gosub(Engine& e) {
    if (e.gosub.full()) stackError(e, "gosub文のせいでスタックが溢れました。");
    std::string name = e.reader.label();
    callSubroutine(e, name, sj("gosub文のせいでスタックが溢れました。"));
}

// Without a label: back behind the call. With one: the call is dropped and
// the routine goes on at the label.
void cmd_return(Engine& e) {
    GosubStack& stack = e.gosub;
    if (stack.depth == 0) stackError(e, "returnとgosub文が正しく対応していません。");
    unsigned char c = e.reader.skipBlanks();
    if (c == '\n' || c == ':' || c == ';') {
        // A `for` frame on top has no position to go back to.
        if (stack.top() < 0) stackError(e, "returnとgosub文が正しく対応していません。");
        e.reader.pos = stack.pop();
        resumeInterruptedWait(e);
        return;
    }
    std::string name = e.reader.label();
    stack.pop();
    jumpToLabel(e, name);
}

void cmd_noreturn(Engine& e) {
    if (e.gosub.depth == 0) stackError(e, "noreturnとgosub文が正しく対応していません。");
    e.gosub.pop();
}

void cmd_tablegoto(Engine& e) {
    Reader& r = e.reader;
    int32_t n = r.intExpr();
    for (int32_t i = 0; i < n; ++i) {
        r.expectComma();
        r.label();
    }
    r.expectComma();
    jumpToLabel(e, r.label());
}

void cmd_jumpf(Engine& e) {
    ScriptPos p = e.reader.pos;
    while (e.script.at(p) != '~') {
        if (e.script.at(p) == '\0') e.scriptError(sj("エラー"), sj("jumpf命令が~を見つけられませんでした。"));
        ++p;
    }
    e.reader.pos = p + 1;
}

void cmd_jumpb(Engine& e) {
    ScriptPos p = e.reader.pos;
    while (p >= 0 && e.script.at(p) != '~') --p;
    if (p < 0) e.scriptError(sj("エラー"), sj("jumpb命令が~を見つけられませんでした。"));
    e.reader.pos = p + 1;
}

void cmd_skip(Engine& e) {
    int32_t n = e.reader.intExpr();
    if (n > 0) skipLinesForward(e, n);
    if (n < 0) skipLinesBack(e, n);
}

void cmd_reset(Engine& e) { restartRoutine(e); }

// The shell runs the whole start-up again once the main loop has ended.
void cmd_definereset(Engine& e) {
    e.interp.definereset = true;
    e.interp.quitFlag = true;
}

// The program ends through the shell, which writes what must outlive the run.
void cmd_end(Engine&) { throw ProgramExit{0}; }

}  // namespace vm

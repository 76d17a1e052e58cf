// User commands (`defsub`, `getparam`), the hook registrations and `texec`.
#include <string>

#include "engine.h"
#include "interp/read_at.h"
#include "interp/script_commands.h"
#include "platform/common/sjis_literal.h"
#include "text/script_hooks.h"

namespace vm {

namespace {

[[noreturn]] void getparamError(Engine& e) { e.scriptError(sj("エラー"), sj("getparam指定が間違っています。")); }

// The caller's argument for a `$` target: a label stays a label text.
std::string readTextArgument(Reader& r) {
    if (r.skipBlanks() == '*') return "*" + r.label();
    return r.strExpr();
}

// For `i%n` and `s%n`: the number of the variable the caller names.
int32_t readVariableNumber(Engine& e, char sigil, const char* message) {
    Reader& r = e.reader;
    if (r.skipBlanks() != static_cast<unsigned char>(sigil)) e.scriptError(sj("エラー"), sj(message));
    r.advance();
    return r.intTerm();
}

// Reads one target of the getparam line and its argument at `caller`.
void takeParameter(Engine& e, ScriptPos& caller) {
    Reader& r = e.reader;
    unsigned char kind = r.skipBlanks();
    if (kind == 'i' || kind == 's') {
        r.advance();
        if (r.peek() != '%') getparamError(e);
    } else if (kind != '$' && kind != '%') {
        getparamError(e);
    }
    r.advance();
    int n = r.checkedVarNumber(r.intTerm());
    switch (kind) {
    case '$': e.vars.setStr(n, readAt(r, caller, [&] { return readTextArgument(r); })); break;
    case '%': e.vars.setInt(n, readAt(r, caller, [&] { return r.intExpr(); })); break;
    case 'i':
        e.vars.setInt(n, readAt(r, caller, [&] {
                          return readVariableNumber(e, '%', "数字変数があるべきところで数字変数がありません");
                      }));
        break;
    default:
        e.vars.setInt(n, readAt(r, caller, [&] {
                          return readVariableNumber(e, '$', "文字変数があるべきところで数字変数がありません");
                      }));
        break;
    }
}

void registerHook(Engine& e, Hook& hook) {
    hook.label = e.reader.label();
    hook.on = true;
}

}  // namespace

void cmd_defsub(Engine& e) {
    std::string name = e.reader.identifier();
    if (!name.empty() && name[0] == '_') e.scriptError(sj("エラー"), sj("defsubサブルーチンの一文字目に_は使えません。"));
    e.dispatcher.userCommands.push_back(std::move(name));
}

// Reads the caller's arguments; `return` then goes on behind the last one.
void cmd_getparam(Engine& e) {
    GosubStack& stack = e.gosub;
    if (stack.depth == 0 || stack.top() < 0)
        e.scriptError(sj("スタックエラー"), sj("getparamとgosub文が正しく対応していません。"));
    Reader& r = e.reader;
    ScriptPos caller = stack.top();
    while (true) {
        takeParameter(e, caller);
        if (!r.commaFollows()) break;
        r.expectComma();
        readAt(r, caller, [&] {
            r.expectComma();
            return 0;
        });
    }
    stack.top() = caller;
}

void cmd_textgosub(Engine& e) { registerHook(e, e.interp.textHook); }
void cmd_pretextgosub(Engine& e) { registerHook(e, e.interp.preTextHook); }
void cmd_loadgosub(Engine& e) { registerHook(e, e.interp.loadHook); }

void cmd_rgosub(Engine& e) {
    registerHook(e, e.interp.rightClickHook);
    useRightClickSubroutine(e);
}

// Inside the text hook: carries out the page or line action of the wait
// that called the hook.
void cmd_texec(Engine& e) {
    InterpState& in = e.interp;
    if (!in.textHookEntered) return;
    in.textHookEntered = false;
    if (in.textHookKind == 1) textPageReset(e);
    if (in.textHookKind == 0) textLineBreakAfterAt(e);
}

}  // namespace vm

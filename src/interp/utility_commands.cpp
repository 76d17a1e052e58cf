// Clock, version, result value, message boxes, other programs, registry
// and profile lookups, and the diagnostic command.
#include <string>

#include "engine.h"
#include "interp/command_args.h"
#include "platform/common/file_read.h"
#include "interp/ini_file.h"
#include "interp/registry_file.h"
#include "interp/script_commands.h"
#include "platform/common/game_path.h"
#include "platform/common/process.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "shell/message_box.h"
#include "shell/shell.h"
#include "text/script_hooks.h"

namespace vm {

namespace {

constexpr int32_t kVersion = 271;
constexpr size_t kMaxProfileFile = 4u << 20;
constexpr uint32_t kWinexecPollMs = 10;

// Three `%` targets, the first with its own message, the others sharing one.
void storeThree(Engine& e, const char* firstMessage, const char* laterMessage, int a, int b, int c) {
    int first = intVarArg(e, firstMessage);
    e.reader.expectComma();
    int second = intVarArg(e, laterMessage);
    e.reader.expectComma();
    int third = intVarArg(e, laterMessage);
    e.vars.setInt(first, a);
    e.vars.setInt(second, b);
    e.vars.setInt(third, c);
}

// `%`n, text, caption: a box whose first button stores 1, the other 0.
void askBox(Engine& e, const char* message, MsgButtons buttons, MsgAnswer yes) {
    int n = intVarArg(e, message);
    std::string text = nextStr(e);
    std::string caption = nextStr(e);
    e.vars.setInt(n, showMessageBox(e, caption, text, buttons, MsgIcon::None) == yes ? 1 : 0);
}

}  // namespace

void cmd_date(Engine& e) {
    WallClock now = e.platform.wallClock();
    storeThree(e, "dateの第一引数は数字変数です。", "dateの第ニ引数は数字変数です。", now.year % 100, now.month, now.day);
}

void cmd_time(Engine& e) {
    WallClock now = e.platform.wallClock();
    storeThree(e, "timeの第一引数は数字変数です。", "timeの第ニ引数は数字変数です。", now.hour, now.minute, now.second);
}

void cmd_getversion(Engine& e) { storeIntWithLimits(e, intVarArg(e, "getversionの第一引数は数字変数です。"), kVersion); }

void cmd_getret(Engine& e) {
    Reader& r = e.reader;
    unsigned char c = r.skipBlanks();
    if (c != '%' && c != '$' && c != '?')
        e.scriptError(sj("構文エラー"), sj("getretの第一引数は数字／文字変数／配列です。"));
    r.advance();
    if (c == '?') {
        r.writeArrayElement(r.arrayRef(), e.interp.resultInt);
        return;
    }
    int n = r.checkedVarNumber(r.intTerm());
    if (c == '%') {
        storeIntWithLimits(e, n, e.interp.resultInt);
    } else {
        e.vars.setStr(n, e.interp.resultStr);
    }
}

void cmd_mesbox(Engine& e) {
    std::string text = e.reader.strExpr();
    std::string caption = nextStr(e);
    showMessageBox(e, caption, text, MsgButtons::Ok, MsgIcon::None);
}

void cmd_yesnobox(Engine& e) { askBox(e, "yesnoboxの引数は数字変数です。", MsgButtons::YesNo, MsgAnswer::Yes); }

void cmd_okcancelbox(Engine& e) {
    askBox(e, "okcancelboxの引数は数字変数です。", MsgButtons::OkCancel, MsgAnswer::Ok);
}

// The transcript tells what is opened, as a headless run opens nothing.
void cmd_shell(Engine& e) {
    std::string target = e.reader.strExpr();
    e.transcript("shell: ", target);
    std::optional<std::string> path = findGameFile(e.gameDir, target);
    e.platform.openWithDesktop(path ? *path : sjisToUtf8(target));
}

// With a wait, the script stops until the program ends or the engine is
// told to go on; closing the window still ends the run meanwhile.
void cmd_winexec(Engine& e) {
    std::string command = e.reader.strExpr();
    bool wait = nextInt(e) != 0;
    takeControlRequest();  // only requests made by this program count
    int pid = startProcess(sjisToUtf8(command), e.gameDir);
    if (pid < 0) return;
    if (!wait) {
        releaseProcess(pid);
        return;
    }
    while (!e.platform.waitForProcess(pid, kWinexecPollMs)) {
        ControlRequest request = takeControlRequest();
        if (request == ControlRequest::Close) {
            releaseProcess(pid);
            throw ProgramExit{0};
        }
        if (request == ControlRequest::Continue) {
            releaseProcess(pid);
            break;
        }
        pumpMessage(e);
    }
}

void cmd_getreg(Engine& e) {
    int n = strVarArg(e, "getregの第一引数は文字変数です。");
    std::string key = nextStr(e);
    std::string name = nextStr(e);
    e.vars.setStr(n, registryValue(registryFilePath(), key, name));
}

void cmd_getini(Engine& e) {
    int n = strVarArg(e, "getiniの第一引数は文字変数です。");
    std::string file = nextStr(e);
    std::string section = nextStr(e);
    std::string key = nextStr(e);
    std::optional<std::string> path = findGameFile(e.gameDir, file);
    std::optional<std::string> text = path ? readFileCapped(*path, kMaxProfileFile) : std::nullopt;
    std::optional<std::string> value = text ? IniFile(*text).find(section, key) : std::nullopt;
    e.vars.setStr(n, value.value_or(std::string()));
}

// Shows two counters of the text display in the fatal error box and ends.
void cmd_testfunc(Engine& e) {
    auto [first, second] = textDisplayCounters(e);
    std::string text = std::to_string(first) + " " + std::to_string(second);
    e.scriptError(text, text);
}

}  // namespace vm

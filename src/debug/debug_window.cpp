/*
 * Keeps the debug window's text in e.debug.text, copies each traced line to the transcript and,
 * while `debuglog` is on, appends it to debuglog.txt in the game folder. Each traced command
 * replaces the whole text with a header (file, line, command name) and the script line being run.
 * Each variable access after it appends one line through traceAccess. After every change, publish
 * hands the text as UTF-8 to the platform, together with the step flag. The open and step flags
 * decide whether stepping can be toggled and whether each command pauses.
 */
#include "debug/debug_window.h"

#include <cstdio>
#include <string>

#include "engine.h"
#include "interp/debug_hooks.h"
#include "platform/common/game_path.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "script/labels.h"
#include "shell/message_box.h"

namespace vm {

namespace {

// The window keeps its last lines only: a long trace would grow without end.
constexpr size_t kMaxWindowText = 1000;

void appendToLog(Engine& e, const std::string& sjis) {
    // Opened in binary append mode, so lines from earlier runs stay and the CRLF breaks are
    // written unchanged. If the file cannot be opened, the line is dropped without an error.
    std::string path = gamePathForWrite(e.gameDir, "debuglog.txt");
    if (FILE* f = std::fopen(path.c_str(), "ab")) {
        std::fwrite(sjis.data(), 1, sjis.size(), f);
        std::fclose(f);
    }
}

void showLine(Engine& e, const std::string& sjis) {
    size_t start = 0;
    // Splits on CRLF and sends each piece as its own transcript line. Because the test is `<=`, a
    // trailing CRLF yields a final empty line: "a\r\nb" gives "a" and "b", while "a\r\n" gives "a"
    // and "".
    while (start <= sjis.size()) {
        size_t end = sjis.find("\r\n", start);
        e.transcript("debug: ", std::string_view(sjis).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
}

// Hands the window's text to the platform's debug window.
void publish(Engine& e) { e.platform.showDebugWindow(sjisToUtf8(e.debug.text), e.debug.step); }

void traceAccess(Engine& e, const std::string& line) {
    std::string& text = e.debug.text;
    // The trim happens before the append, so the text can exceed kMaxWindowText by the new line;
    // the oldest bytes are removed first.
    if (text.size() > kMaxWindowText) text.erase(0, text.size() - kMaxWindowText);
    text += "\r\n" + line;
    showLine(e, line);
    publish(e);
    // Text mode on Windows wrote CRLF; the log keeps that form.
    if (e.debug.logOn) appendToLog(e, line + "\r\n");
}

// The text of the script line around `pos`, up to its line break.
std::string scriptLineAt(const ScriptStore& s, ScriptPos pos) {
    // Walks back to the byte after the previous '\n' (or to the script start), then copies up to a
    // line break or a 0 byte.
    ScriptPos start = pos;
    while (start > 0 && s.at(start - 1) != '\n') --start;
    std::string line;
    for (ScriptPos p = start; s.at(p) != '\n' && s.at(p) != '\r' && s.at(p) != 0; ++p) line += static_cast<char>(s.at(p));
    return line;
}

void cmd_createdebugwindow(Engine& e) { openDebugWindow(e); }

void cmd_debuglog(Engine& e) { e.debug.logOn = e.reader.intExpr() != 0; }

const CommandSpec kCommands[] = {
    {"createdebugwindow", cmd_createdebugwindow, Phase::DefineOnly},
    {"debuglog", cmd_debuglog},
};

}  // namespace

void openDebugWindow(Engine& e) {
    // Opening a window that is already open does nothing, so the dialog transcript line appears
    // once per opening.
    if (e.debug.windowOpen) return;
    e.debug.windowOpen = true;
    e.transcript("dialog: ", sj("デバッグウィンドウ"));
    publish(e);
}

void toggleDebugStep(Engine& e) {
    if (!e.debug.windowOpen) return;
    e.debug.step = !e.debug.step;
    publish(e);
}

void closeDebugWindow(Engine& e) {
    // Step is cleared as well, so debugStepPause stops pausing; the text is kept.
    e.debug.windowOpen = false;
    e.debug.step = false;
}

void detectDebugMode(Engine& e) { e.debug.debugMode = findGameFile(e.gameDir, "xhzde.082").has_value(); }

void debugTraceCommand(Engine& e, std::string_view name) {
    ScriptLocation where = locate(e.script, e.reader.pos);
    std::string head = std::to_string(where.file) + ".txt line:" + std::to_string(where.line) + sj(" 命令:") +
                       std::string(name);
    // Each command starts the text afresh, and its variable accesses are appended after these two
    // lines.
    e.debug.text = head + "\r\n> " + scriptLineAt(e.script, e.interp.statementStart);
    showLine(e, e.debug.text);
    publish(e);
    if (e.debug.logOn) appendToLog(e, e.debug.text + "\r\n");
}

void debugTraceIntAccess(Engine& e, char sigil, int number, int value) {
    const char* kind = sigil == '?' ? "配列変数?" : "数字変数%";
    traceAccess(e, sj(kind) + std::to_string(number) + sj("へアクセス：値") + std::to_string(value));
}

void debugTraceAliasAccess(Engine& e, std::string_view name, int value) {
    traceAccess(e, sj("エイリアス") + std::string(name) + sj("へアクセス：値") + std::to_string(value));
}

void debugTraceStrAccess(Engine& e, int number, std::string_view value) {
    traceAccess(e, sj("文字列変数$") + std::to_string(number) + sj("へアクセス：値") + "\"" + std::string(value) + "\"");
}

void debugStepPause(Engine& e) {
    // The pause is the modal OK box: the script resumes once it is dismissed.
    if (!e.debug.step) return;
    showMessageBox(e, sj("ステップ実行"), sj("ステップ実行中"), MsgButtons::Ok, MsgIcon::None);
}

}  // namespace vm

namespace vm {
std::span<const CommandSpec> debugCommands() { return kCommands; }
}  // namespace vm

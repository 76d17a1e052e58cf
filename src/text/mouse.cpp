// The mouse commands and the click cursor settings.
#include <cstdio>

#include "engine.h"
#include "resource/resource_lookup.h"
#include "text/cursor.h"
#include "text/text_display.h"
#include "text/text_engine_commands.h"
#include "text/waits.h"

namespace vm {

namespace {

// Reads two integer-variable targets separated by a comma into x and y; `first` and `second` are
// the error texts for a bad first or second argument.
void readVarPair(Engine& e, const std::string& first, const std::string& second, int& x, int& y) {
    x = e.reader.intVarTarget(sj("構文エラー"), first);
    e.reader.expectComma();
    y = e.reader.intVarTarget(sj("構文エラー"), second);
}

// Reads cursor number, image tag and offset in that order; only numbers 0 and 1 pass, and
// `relative` is what separates `setcursor` from `abssetcursor`.
void readCursor(Engine& e, bool relative) {
    int n = e.reader.intExpr();
    if (n != 0 && n != 1) e.scriptError(sj("エラー"), sj("カーソルは０（通常）と１（クリック消去用）です。"));
    e.reader.expectComma();
    std::string tag = e.reader.strExpr();
    e.reader.expectComma();
    int x = e.reader.intExpr();
    e.reader.expectComma();
    int y = e.reader.intExpr();
    setClickCursor(e, n, tag, x, y, relative, MissingImage::Report);
}

}  // namespace

void cmd_clickclear(Engine& e) { e.shell.input.clickX = e.shell.input.clickY = -1; }

void cmd_clickpos(Engine& e) {
    int x, y;
    readVarPair(e, sj("clickposの第一引数は数字変数です。"), sj("clickposの第ニ引数は数字変数です。"), x, y);
    // The targets are read before the click wait runs and written after it, so they receive the
    // clickX/clickY the wait leaves behind.
    cmd_click(e);
    e.vars.setInt(x, e.shell.input.clickX);
    e.vars.setInt(y, e.shell.input.clickY);
}

void cmd_getmousepos(Engine& e) {
    int x, y;
    readVarPair(e, sj("getmouseposの第一引数は数字変数です。"), sj("getmouseposの第ニ引数は数字変数です。"), x, y);
    int mx = 0, my = 0;
    e.platform.mousePosition(mx, my);
    e.vars.setInt(x, mx);
    e.vars.setInt(y, my);
}

void cmd_getcursorpos(Engine& e) {
    int x, y;
    const std::string& message = sj("getcurposの第１，２引数は数字変数です。");
    readVarPair(e, message, message, x, y);
    int px = 0, py = 0;
    // The pixel position of the next text cell, not of the mouse.
    nextCellPixel(e, px, py);
    e.vars.setInt(x, px);
    e.vars.setInt(y, py);
}

void cmd_movemousecursor(Engine& e) {
    int x = e.reader.intExpr();
    e.reader.expectComma();
    int y = e.reader.intExpr();
    e.platform.warpMouse(x, y);
}

void cmd_mousecursor(Engine& e) {
    std::string name;
    // A bare word starting with "o" can only be "off".
    if (e.reader.skipBlanks() == 'o' || e.reader.peek() == 'O') {
        if (e.reader.identifier() != "off") e.scriptError(sj("エラー"), sj("mousecursorのパラメータは、offかファイル名です。"));
        e.platform.setMouseCursor("");
        e.text.waits.mouseCursorSet = false;
        return;
    }
    name = e.reader.strExpr();
    // A string expression that evaluates to "off" also turns the custom cursor off, just like the
    // bare word.
    if (name == "off") {
        e.platform.setMouseCursor("");
        e.text.waits.mouseCursorSet = false;
        return;
    }
    // The cursor file may live inside the archives, so it is extracted to a temporary file whose
    // path the platform can open.
    std::optional<std::string> path = extractResourceToTemp(e, name);
    if (!path) e.scriptError(sj("エラー"), sj("カーソルファイルが見つかりません。"));
    // mouseCursorSet records whether the platform accepted the file, not merely that one was
    // named.
    e.text.waits.mouseCursorSet = e.platform.setMouseCursor(*path);
    // An extracted copy is needed only while the cursor is made.
    if (!findLooseFile(e, name)) std::remove(path->c_str());
}

void cmd_setcursor(Engine& e) { readCursor(e, true); }
void cmd_abssetcursor(Engine& e) { readCursor(e, false); }

// Two names: the sound of the click wait first, then that of the page wait.
void cmd_clickvoice(Engine& e) {
    WaitState& w = e.text.waits;
    w.clickVoiceFile = e.reader.strExpr();
    e.reader.expectComma();
    w.pageVoiceFile = e.reader.strExpr();
}

}  // namespace vm

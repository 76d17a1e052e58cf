/*
 * Runs the script one statement at a time. `runMainLoop` calls `runStatement` until a flag ends
 * it. `runStatement` first handles pending restarts, traps and save points, skips blanks, comments
 * and labels, then sends the statement to the pre-text hook, to a command or to text display.
 * Commands run from the statement cache when possible and otherwise through `dispatchCommand`,
 * where user commands push the read position on the gosub stack through `callSubroutine`. The
 * flags in InterpState (restartRequest, returnToTitle, endRequest, gameFlag, quitFlag) are checked
 * only at these fixed points.
 */
#include "interp/main_loop.h"

#include <cstdint>
#include <string>

#include "engine.h"
#include "interp/debug_hooks.h"
#include "graphics/scene.h"
#include "platform/common/ascii.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "resource/resource_lookup.h"
#include "script/labels.h"
#include "sound/sound.h"
#include "text/modes.h"
#include "text/text_display.h"
#include "text/traps.h"

namespace vm {

namespace {

bool isCommandStart(unsigned char c) {
    // Only a letter or '_' starts a command, so a statement starting with a digit or any other
    // byte is text.
    unsigned char l = static_cast<unsigned char>(asciiLower(static_cast<char>(c)));
    return (l >= 'a' && l <= 'z') || l == '_';
}

void callPreTextHook(Engine& e) {
    e.text.display.savePointPending = false;
    // The pushed read position is the start of the line, and `gettag` reads the name tag from
    // there through the stack top.
    callSubroutine(e, e.interp.preTextHook.label, sj("gosub文のせいでスタックが溢れました。"));
}

// Full-width lenticular brackets around a name become "[[" and "]]" in the
// image so the pre-text hook's `gettag` can read the name.
void rewriteFullWidthBrackets(Engine& e) {
    ScriptStore& s = e.script;
    ScriptPos p = e.reader.pos;
    // Example: the bracketed name "Ken" followed by "Hi" becomes "[[Ken]]Hi", and the read
    // position moves to the second '[', the same place the "[[" path in runStatement leaves it.
    s.image[p] = '[';
    s.image[p + 1] = '[';
    e.reader.pos = p + 1;
    ScriptPos q = p + 2;
    // The search stops at the end of the image, so without a closing pair only the opening pair is
    // rewritten.
    for (; s.at(q) != '\0'; ++q) {
        if (s.at(q) == 0x81 && s.at(q + 1) == 0x7A) {
            s.image[q] = ']';
            s.image[q + 1] = ']';
            break;
        }
    }
    // Drops cached statements over the rewritten bytes, so a cached command is not reused for
    // bytes that have changed.
    e.interp.statementCache.forget(p, q + 2);
}

bool atLineStart(const Engine& e) {
    ScriptPos p = e.reader.pos;
    // The p == 0 test comes first so the image is never read before its start.
    return p == 0 || e.script.at(p - 1) == '\n' || e.script.at(p - 1) == '\r';
}

void runTextStatement(Engine& e, bool definePhase, bool& hookPassed) {
    InterpState& in = e.interp;
    // The hook runs and returns first; the next pass at the same position sees hookPassed set and
    // displays the text.
    if (!hookPassed && in.preTextHook.on && atLineStart(e)) {
        callPreTextHook(e);
        hookPassed = true;
        return;
    }
    if (definePhase) e.scriptError(sj("定義ブロックエラー"), sj("*defineブロックには、表示文はおけません。"));
    // Cleared so the next text line can call the hook again.
    hookPassed = false;
    std::string segment = gatherTextSegment(e);
    e.transcript("text: ", segment);
    displayText(e, segment);
    // Text display may set returnToTitle, and the restart routine then runs before the next
    // statement.
    if (in.returnToTitle) {
        in.returnToTitle = false;
        restartRoutine(e);
    }
}

// A statement seen before runs its cached built-in straight away; the
// cache holds only what the full lookup would find again. While the debug
// window is open every command takes the full way, which traces it and
// pauses after it.
bool runCachedCommand(Engine& e, bool definePhase) {
    InterpState& in = e.interp;
    // Trace needs each name transcribed, and a pending returnToTitle must go through
    // dispatchCommand, which restarts instead of running the command; both skip the cache.
    if (in.trace || in.returnToTitle || e.debug.windowOpen) return false;
    const StatementCache::Entry* hit =
        in.statementCache.find(e.reader.pos, definePhase, e.dispatcher.userCommands.size());
    if (!hit) return false;
    // The cached entry holds the position after the name, so the identifier is not read again.
    e.reader.pos = hit->argsPos;
    hit->command(e);
    return true;
}

void rememberCommand(Engine& e, ScriptPos start, std::string_view name, bool definePhase) {
    // Names starting with '_' and user commands are never stored, so those always take the full
    // lookup in dispatchCommand.
    if (name.empty() || name[0] == '_' || e.dispatcher.isUserCommand(name)) return;
    const BuiltinCommand* builtin = e.dispatcher.findBuiltin(name, definePhase);
    // Stored after `identifier()`, so reader.pos is where the arguments begin. Built-ins without a
    // function are not stored, which keeps their error in dispatchCommand.
    if (builtin && builtin->fn) e.interp.statementCache.store({start, e.reader.pos, builtin->fn, definePhase});
}

void runCommandStatement(Engine& e, bool definePhase) {
    ScriptPos start = e.reader.pos;
    // Set before the cache lookup, so both paths record the statement's start.
    e.interp.statementStart = start;
    if (runCachedCommand(e, definePhase)) return;
    std::string name = e.reader.identifier();
    if (!e.interp.trace) rememberCommand(e, start, name, definePhase);
    dispatchCommand(e, name, definePhase);
}

// One statement at the read position. Returns false when the loop must end.
bool runStatement(Engine& e, bool definePhase, bool& hookPassed) {
    InterpState& in = e.interp;
    Reader& r = e.reader;
    // A restart request moves the read position to "start", so the statement read below is the
    // first one there.
    if (in.restartRequest) {
        in.restartRequest = false;
        restartRoutine(e);
    }
    e.text.display.waitInterrupted = false;
    checkTraps(e);
    takePendingSavePoint(e);
    noteStatementRead(e);
    unsigned char c = r.peek();
    switch (c) {
    case '\0': e.scriptError(sj("スクリプトエラー"), sj("ファイルの終端に達しました。"));
    // ':' separates statements on one line, and '~' is skipped the same way.
    case '\t': case '\n': case ' ': case ':': case '~': r.advance(); return true;
    // A label line is read whole and added to the label log.
    case '*': e.persist.labelLog.add(r.label()); return true;
    case ';':
        while (r.peek() != '\n' && r.peek() != '\0') r.advance();
        return true;
    default: break;
    }
    // The hook runs once per line: when it returns without `gettag`, the
    // bracket is ordinary text and must not call it again.
    bool hookDue = in.preTextHook.on && !hookPassed;
    if (c == '[' && hookDue) {
        // For "[[" one '[' is skipped, so the pushed position sits on the last '[' and `gettag`
        // sees a tag.
        if (r.peek(1) == '[') r.advance();
        callPreTextHook(e);
        hookPassed = true;
    } else if (hookDue && in.zenkakko && c == 0x81 && r.peek(1) == 0x79) {
        rewriteFullWidthBrackets(e);
        callPreTextHook(e);
        hookPassed = true;
    } else if (isCommandStart(c)) {
        runCommandStatement(e, definePhase);
        // The define phase ends once `game` has run; an end request ends either phase.
        if ((definePhase && in.gameFlag) || in.endRequest) return false;
    } else {
        runTextStatement(e, definePhase, hookPassed);
    }
    return true;
}

}  // namespace

void runMainLoop(Engine& e, bool definePhase) {
    InterpState& in = e.interp;
    in.definePhase = definePhase;
    // The define phase always starts at "define" with the trap label and gameFlag cleared.
    if (definePhase) {
        jumpToLabel(e, "define");
        e.text.waits.trap.label.clear();
        in.gameFlag = false;
    }
    e.reader.skipBlanks();
    if (in.quitFlag) return;
    // Kept across statements for the whole loop, so the hook state carries over from one pass to
    // the next.
    bool hookPassed = false;
    while (!in.quitFlag)
        if (!runStatement(e, definePhase, hookPassed)) return;
}

void callSubroutine(Engine& e, std::string_view label, std::string_view overflowMessage) {
    // Checked before the push, because push does nothing when the stack is full and the return
    // position would be lost.
    if (e.gosub.full()) e.scriptError(sj("スタックエラー"), overflowMessage);
    e.gosub.push(e.reader.pos);
    jumpToLabel(e, label);
}

std::string fullWidthNumber(int32_t value) {
    std::string out;
    // Negation is done on the unsigned value, so INT32_MIN becomes 2147483648 without overflow.
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        out += sj("－");
        // Example: -12 gives "－", then 0x82 0x50 and 0x82 0x51.
        magnitude = 0u - magnitude;
    }
    std::string digits = std::to_string(magnitude);
    for (char d : digits) {
        // Full-width digits are 0x82 0x4F ("０") to 0x82 0x58 ("９").
        out += static_cast<char>(0x82);
        out += static_cast<char>(0x4F + (d - '0'));
    }
    return out;
}

// `linepage` ends every text line with a page wait; `linepage2` with a
// click wait, or a page wait once the page is nearly full.
static void appendLinePageWait(Engine& e, std::string& text) {
    const TextWindow& w = e.text.window;
    if (e.interp.linePage) {
        text += '\\';
    } else if (e.interp.linePage2) {
        text += w.line < w.lines - e.text.display.clickLines ? '@' : '\\';
    } else {
        return;
    }
    // Marks that a wait character was added that is not in the script.
    e.text.display.gatheredExtra = 1;
}

std::string gatherTextSegment(Engine& e) {
    Reader& r = e.reader;
    InterpState& in = e.interp;
    std::string text;
    bool literal = false;
    e.text.display.gatheredExtra = 0;
    while (true) {
        unsigned char c = r.peek();
        // Two-byte characters are copied whole, so a trail byte is never taken for '{', '$', '@'
        // or '\'.
        if (isSjisLead(c) && r.peek(1) != '\0') {
            text += static_cast<char>(c);
            text += static_cast<char>(r.peek(1));
            r.advance(2);
            continue;
        }
        // The newline stays unread and the main loop skips it later.
        if (c == '\0' || c == '\n') {
            appendLinePageWait(e, text);
            break;
        }
        if (c == '{' || c == '}') {
            // The braces stay in the text; between them '$', '%', '?' and waits are copied without
            // being expanded.
            literal = c == '{';
            text += static_cast<char>(c);
            r.advance();
            continue;
        }
        if (!literal) {
            // While the text hook is on, the segment ends right after the first '@' or '\', so the
            // hook runs at each wait.
            if (in.textHook.on && (c == '@' || c == '\\')) {
                text += static_cast<char>(c);
                r.advance();
                break;
            }
            if (c == '$') {
                text += r.strExpr();
                continue;
            }
            bool afterBang = r.pos >= 2 && e.script.at(r.pos - 2) == '!';
            // A '%' or '?' whose second byte back is '!' is copied as a plain character.
            if ((c == '%' || c == '?') && !afterBang) {
                text += fullWidthNumber(r.intTerm());
                continue;
            }
        }
        text += static_cast<char>(c);
        r.advance();
    }
    return text;
}

void dispatchCommand(Engine& e, std::string_view name, bool definePhase) {
    InterpState& in = e.interp;
    // The pending command is not run; the restart routine starts the game at "start" instead.
    if (in.returnToTitle) {
        in.returnToTitle = false;
        restartRoutine(e);
        return;
    }
    if (in.trace) e.transcript("command: ", name);
    if (e.debug.windowOpen) debugTraceCommand(e, name);
    bool forceBuiltin = !name.empty() && name[0] == '_';
    if (forceBuiltin) name.remove_prefix(1);
    // A '_' prefix skips the user-command lookup, so a user command cannot hide that built-in.
    if (!forceBuiltin && e.dispatcher.isUserCommand(name)) {
        callSubroutine(e, name, sj("defsub文のせいでスタックが溢れました。"));
        return;
    }
    if (const BuiltinCommand* builtin = e.dispatcher.findBuiltin(name, definePhase)) {
        if (!builtin->fn)
            e.scriptError(sj("命令エラー"), sj("命令\"") + std::string(name) + sj("\"はこの版ではまだ使えません。"));
        builtin->fn(e);
        // The debug pause follows only built-ins; user commands jump away instead.
        if (e.debug.windowOpen) debugStepPause(e);
        return;
    }
    // A name that is not a command is tried as a voice shortcut before it counts as a syntax
    // error.
    if (playVoiceShortcut(e, name)) return;
    e.scriptError(sj("構文エラー"), sj("不正な命令\"") + std::string(name) + sj("\"です。"));
}

void restartRoutine(Engine& e) {
    // Resetting the pointer closes the open CSV file before anything else is reset.
    e.interp.csv.reset();  // a written file is committed
    if (archivesEnabled(e)) buildArchiveIndex(e);
    resetTextEngine(e);
    stopAllSound(e);
    // Clears the variables that are not global, using the script's global border.
    e.vars.clearLocals(e.script.globalBorder);
    // Empties the gosub stack, which drops pending returns and `for` frames.
    e.gosub.depth = 0;
    resetScene(e);
    restartTextWindow(e);
    jumpToLabel(e, "start");
}

}  // namespace vm

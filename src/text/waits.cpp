/*
 * Runs the engine's waiting loops: the click wait at text waits, timed waits, and the click,
 * lrclick and timer commands. Each loop repeats the same steps: it pumps or waits for input, calls
 * waitTick() for animation, and tests waitAborted(). That test returns at once on a reset, a
 * return to the title, an exit or an interrupted display. Deadlines are compared as signed
 * differences of the 32-bit millisecond clock, so they work across its wrap. clickWait() also
 * shows and animates the click cursor, saves the globals one second into the wait, and hands right
 * clicks and wheel turns to the menu and the lookback.
 */
#include "text/waits.h"

#include "engine.h"
#include "interp/main_loop.h"
#include "persist/persist.h"
#include "shell/shell.h"
#include "text/cursor.h"
#include "text/modes.h"
#include "text/system_menu.h"
#include "text/text_display.h"
#include "text/text_engine_commands.h"
#include "text/text_window.h"
#include "text/window_erase.h"

namespace vm {

namespace {

// For example, now at 5 with a deadline of 0xFFFFFFFE gives the difference 7, which is >= 0, so
// the deadline counts as reached.
bool reached(Engine& e, uint32_t deadline) { return static_cast<int32_t>(e.platform.now() - deadline) >= 0; }

void transcriptWait(Engine& e, ClickKind kind) {
    if (kind == ClickKind::Line) e.platform.transcript("wait: @");
    if (kind == ClickKind::Page) e.platform.transcript("wait: \\");
}

// A wait ends by itself in auto mode (once the voice is over) and with
// auto-click; only then is it more than a wait for input.
bool endsByItself(const Engine& e) { return e.shell.input.autoMode || e.text.waits.autoclickOn; }

// Auto mode ends the wait only while no voice plays. A non-negative autoWait is a fixed span; a
// negative one is per character. autoWait -50 with lineChars 20 gives 1000 ms. The product is
// taken in 64 bits.
bool autoModeDone(Engine& e, uint32_t t0) {
    const WaitState& w = e.text.waits;
    if (!e.shell.input.autoMode) return false;
    if (e.sound.output->voicePlaying(e)) return false;
    int64_t span = w.autoWait >= 0 ? w.autoWait : -static_cast<int64_t>(w.autoWait) * w.lineChars;
    return static_cast<int64_t>(e.platform.now() - t0) >= span;
}

void waitForEscapeRelease(Engine& e) {
    while (e.platform.keyDown(key::Escape)) pumpMessage(e);
}

void playWaitVoice(Engine& e, ClickKind kind) {
    const WaitState& w = e.text.waits;
    // Page waits use pageVoiceFile and the others clickVoiceFile. Nothing plays when the name is
    // empty or skip mode is on.
    const std::string& file = kind == ClickKind::Page ? w.pageVoiceFile : w.clickVoiceFile;
    if (file.empty() || skipModeOn(e)) return;
    e.sound.output->playVoice(e, file);
}

}  // namespace

bool waitAborted(const Engine& e) {
    return e.interp.restartRequest || e.interp.returnToTitle || e.shell.exitFlag || e.text.display.waitInterrupted;
}

void waitTick(Engine& e) {
    animateTick(e);
}

void runRequestedReset(Engine& e) {
    // Only a return to the title is carried out here; the other abort flags are left untouched.
    if (!e.interp.returnToTitle) return;
    e.interp.returnToTitle = false;
    restartRoutine(e);
}

void clickWait(Engine& e, ClickKind kind) {
    WaitState& w = e.text.waits;
    InputFlags& in = e.shell.input;
    transcriptWait(e, kind);
    // Clicks from before the wait are thrown away, so they cannot end it.
    discardPendingClicks(e);
    in.leftClick = in.rightClick = false;
    // Skipping returns before any cursor is shown, unless auto-click is on; then only the
    // auto-click time ends the wait.
    if (!w.autoclickOn && skipping(e)) return;

    CursorOverlay cursor;
    const bool withCursor = kind != ClickKind::NoCursor;
    int cursorX = 0, cursorY = 0;
    if (withCursor) {
        // The cursor goes at the next cell: image 1 for a page wait, 0 for a line wait.
        nextCellPixel(e, cursorX, cursorY);
        cursor.show(e, kind == ClickKind::Page ? 1 : 0, cursorX, cursorY);
    }
    const uint32_t t0 = e.platform.now();
    bool globalsSaved = false;
    while (true) {
        // The globals are saved once, one second into the wait.
        if (!globalsSaved && reached(e, t0 + 1000)) {
            globalsSaved = true;
            saveGlobals(e);
        }
        if (autoModeDone(e, t0)) break;
        if (w.autoclickOn && reached(e, t0 + static_cast<uint32_t>(w.autoclickTime))) break;
        bool handled;
        // When the wait can end by itself, the pump's result says whether a message was handled.
        // Otherwise inputWaitStep() waits for input, and the step counts as handled.
        if (endsByItself(e)) {
            handled = pumpMessage(e, true);
        } else {
            // Only input can end this wait: a headless run without input ends here.
            inputWaitStep(e, true);
            handled = true;
        }
        // With auto-click on, clicks, the skip key and skip mode do not end the wait.
        if (!w.autoclickOn) {
            if (in.leftClick || skipKeyHeld(e)) {
                in.leftClick = false;
                break;
            }
            if (skipModeOn(e)) break;
        }
        // Only waits with a cursor react to a right click or Escape, and only without auto-click.
        if (withCursor && !w.autoclickOn && (in.rightClick || e.platform.keyDown(key::Escape))) {
            waitForEscapeRelease(e);
            in.rightClick = false;
            // The menu draws over the screen: the cursor goes first and comes back after.
            cursor.hide(e);
            rightClickAtWait(e, kind == ClickKind::Page ? 1 : 0);
            // An abort from the menu returns at once, with the cursor hidden and no voice played.
            if (waitAborted(e)) return;
            cursor.show(e, kind == ClickKind::Page ? 1 : 0, cursorX, cursorY);
        }
        if (withCursor && handled && in.lastEvent == Event::Type::Wheel && in.wheelDelta > 0) {
            // The wheel delta is zeroed, so one turn opens the lookback once.
            in.wheelDelta = 0;
            e.text.handlers->openLookback(e);
        }
        waitTick(e);
        if (withCursor) cursor.animate(e);
        if (waitAborted(e)) return;
    }
    // The voice plays only when the loop broke normally, since aborted waits have already
    // returned.
    playWaitVoice(e, kind);
    cursor.hide(e);
}

void timedWait(Engine& e, uint32_t ms, bool interruptible) {
    discardPendingClicks(e);
    const uint32_t deadline = e.platform.now() + ms;
    // Enter ends even an uninterruptible wait, but only on release. enterSeenDown records the
    // press, and the first pass with the key up returns. A key already held when the wait starts
    // ends it as soon as it is released.
    bool enterSeenDown = false;
    while (!reached(e, deadline)) {
        if (waitAborted(e)) return;
        bool handled = pumpMessage(e);
        // An interruptible wait ends on a handled left-button release or on the skip key.
        if (interruptible && ((handled && e.shell.input.lastEvent == Event::Type::LeftUp) || skipKeyHeld(e))) return;
        if (e.platform.keyDown(key::Return)) {
            enterSeenDown = true;
        } else if (enterSeenDown) {
            return;
        }
        if (interruptible && skipModeOn(e)) return;
        waitTick(e);
    }
}

// --- commands ---------------------------------------------------------------

void cmd_wait(Engine& e) { timedWait(e, static_cast<uint32_t>(e.reader.intExpr()), false); }
// `delay` is the interruptible form; `wait` ignores clicks and skip.
void cmd_delay(Engine& e) { timedWait(e, static_cast<uint32_t>(e.reader.intExpr()), true); }

void cmd_click(Engine& e) {
    WaitState& w = e.text.waits;
    RightClickMode saved = w.rightClickMode;
    // Right clicks are set to do nothing for the length of the wait and restored afterwards. A
    // return to the title requested meanwhile is carried out before the command ends.
    w.rightClickMode = RightClickMode::Nothing;
    clickWait(e, ClickKind::NoCursor);
    w.rightClickMode = saved;
    runRequestedReset(e);
}

void cmd_lrclick(Engine& e) {
    InputFlags& in = e.shell.input;
    in.leftClick = in.rightClick = false;
    // Both flags are cleared first, so only clicks from this wait count. An abort returns without
    // setting resultInt.
    while (!in.leftClick && !in.rightClick) {
        if (waitAborted(e)) return;
        inputWaitStep(e);
        waitTick(e);
    }
    // 1 for left, 0 for right. When both come in one step, left wins.
    e.interp.resultInt = in.leftClick ? 1 : 0;
    in.leftClick = in.rightClick = false;
}

void cmd_resettimer(Engine& e) { e.text.waits.timerBase = e.platform.now(); }

void cmd_waittimer(Engine& e) {
    // The deadline counts from resettimer, so time already passed counts too: `waittimer 500`
    // returns at once when 700 ms have gone by.
    uint32_t deadline = e.text.waits.timerBase + static_cast<uint32_t>(e.reader.intExpr());
    while (!reached(e, deadline)) {
        if (waitAborted(e)) return;
        pumpMessage(e);
        waitTick(e);
    }
}

void cmd_gettimer(Engine& e) {
    int var = e.reader.intVarTarget(sj("構文エラー"), sj("gettimerの引数は数字変数です。"));
    // The elapsed time is a signed 32-bit value, which turns negative after about 24.8 days.
    e.vars.setInt(var, static_cast<int32_t>(e.platform.now() - e.text.waits.timerBase));
}

}  // namespace vm

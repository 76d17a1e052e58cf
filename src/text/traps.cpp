/*
 * Implements script traps: a click, skip mode or a timer makes the script jump to a stored label.
 * The trap commands parse their argument into TrapState. checkTraps() is polled before each
 * statement and decides whether the armed trap fires. fire() either jumps or, while the trap is
 * stopped, records that it would have fired, so that `resume` can jump later. A separately armed
 * variable receives the value of one left or right release.
 */
#include "text/traps.h"

#include "engine.h"
#include "script/labels.h"
#include "shell/shell.h"
#include "text/modes.h"
#include "text/text_engine_commands.h"

namespace vm {

namespace {

// The four kinds match trap, trap2, lr_trap and lr_trap2.
enum TrapKind { PlainTrap, SkipTrap, RightTrap, BothTrap };

void clearClickFlags(Engine& e) { e.shell.input.leftClick = e.shell.input.rightClick = false; }

// Jumps to the trap's label now, or notes the firing while the trap is stopped.
// Returns whether the jump was made.
bool fire(Engine& e, std::string& label) {
    TrapState& t = e.text.waits.trap;
    // State 2 already marks a pending firing, so a further firing changes nothing. State 1 turns
    // into 2 and clears the click flags.
    if (t.state == 2) return false;
    if (t.state == 1) {
        t.state = 2;
        clearClickFlags(e);
        return false;
    }
    // The label is moved out and the field cleared before the jump. Clearing gives the moved-from
    // string a known empty value, so the trap is disarmed once it fires.
    std::string target = std::move(label);
    label.clear();
    jumpToLabel(e, target);
    return true;
}

bool clickFiresTrap(Engine& e, bool& byMessage) {
    const TrapState& t = e.text.waits.trap;
    const InputFlags& in = e.shell.input;
    // byMessage is always taken first, so a pending left release is consumed on every check. Skip
    // mode fires only with onSkip set, a right click only with onRight set, and a left click
    // always fires.
    byMessage = takePendingLeftUp(e);
    return byMessage || (t.onSkip && skipModeOn(e)) || in.leftClick || (in.rightClick && t.onRight);
}

[[noreturn]] void trapArgumentError(Engine& e) {
    e.scriptError(sj("エラー"), sj("trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。"));
}

void setTrap(Engine& e, TrapKind kind) {
    TrapState& t = e.text.waits.trap;
    unsigned char c = e.reader.skipBlanks();
    // A label argument starts with '*', '"' or '$'. Arming resets the state to 0 and turns off any
    // timer trap.
    if (c == '*' || c == '"' || c == '$') {
        t.label = e.reader.label();
        t.state = 0;
        t.timerOn = false;
        // A plain trap clears both extra triggers. The other kinds only add theirs, so trap2 after
        // lr_trap still fires on right clicks.
        if (kind == PlainTrap) t.onRight = t.onSkip = false;
        if (kind == SkipTrap || kind == BothTrap) t.onSkip = true;
        if (kind == RightTrap || kind == BothTrap) t.onRight = true;
        discardPendingClicks(e);
        return;
    }
    std::string word = e.reader.identifier();
    // `off` clears both labels and the timer but leaves the stopped state as it is.
    if (word == "off") {
        t.label.clear();
        t.timerLabel.clear();
        t.timerOn = false;
    } else if (word == "stop") {
        t.state = 1;
    } else if (word == "resume") {
        // Resume jumps only when the trap fired while stopped and a label is still set.
        bool fired = t.state == 2;
        t.state = 0;
        if (fired && !t.label.empty()) fire(e, t.label);
    } else {
        trapArgumentError(e);
    }
}

}  // namespace

void checkTraps(Engine& e) {
    TrapState& t = e.text.waits.trap;
    // While a timer trap runs, click traps are not tested at all. The signed difference survives a
    // wrap of the clock: a deadline of 0xFFFFFFF0 with now at 0x10 gives 0x20, which is >= 0.
    if (t.timerOn) {
        if (!t.timerLabel.empty() && static_cast<int32_t>(e.platform.now() - t.timerDeadline) >= 0)
            fire(e, t.timerLabel);
        return;
    }
    if (t.label.empty()) return;
    bool byMessage = false;
    if (!clickFiresTrap(e, byMessage)) return;
    // Click flags are cleared only after a jump caused by a flag. A release taken as a message was
    // already consumed.
    if (fire(e, t.label) && !byMessage) clearClickFlags(e);
}

void noteClickValue(Engine& e, int value) {
    TrapState& t = e.text.waits.trap;
    // Each arming stores one value: the flag drops after the first write.
    if (!t.clickValueArmed) return;
    e.vars.setInt(t.clickValueVar, value);
    t.clickValueArmed = false;
}

void cmd_trap(Engine& e) { setTrap(e, PlainTrap); }
void cmd_trap2(Engine& e) { setTrap(e, SkipTrap); }
void cmd_lr_trap(Engine& e) { setTrap(e, RightTrap); }
void cmd_lr_trap2(Engine& e) { setTrap(e, BothTrap); }

void cmd_timertrap(Engine& e) {
    TrapState& t = e.text.waits.trap;
    t.timerLabel = e.reader.label();
    e.reader.expectComma();
    int32_t ms = e.reader.intExpr();
    t.timerOn = true;
    // The deadline wraps along with the clock, which matches the signed comparison in
    // checkTraps().
    t.timerDeadline = e.platform.now() + static_cast<uint32_t>(ms);
}

void cmd_lr_trap_value(Engine& e) {
    TrapState& t = e.text.waits.trap;
    // Any word other than `off` is a script error.
    if (e.reader.skipBlanks() != '%') {
        if (e.reader.identifier() != "off") e.scriptError(sj("エラー"), sj("getclick命令の引数は数字変数です"));
        t.clickValueArmed = false;
        return;
    }
    t.clickValueVar = e.reader.intVarTarget(sj("エラー"), sj("getclick命令の引数は数字変数です"));
    // The variable is zeroed at once, so it reads 0 until a release arrives.
    e.vars.setInt(t.clickValueVar, 0);
    t.clickValueArmed = true;
}

}  // namespace vm

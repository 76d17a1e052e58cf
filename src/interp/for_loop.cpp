// `for` loops. A frame is four stack slots: the variable's number, the end
// value, the step, and the negated position of the loop body on top.
#include <string>

#include "engine.h"
#include "interp/command_args.h"
#include "interp/script_commands.h"
#include "platform/common/sjis_literal.h"
#include "script/labels.h"

namespace vm {

namespace {

constexpr int kFrameSlots = 4;

[[noreturn]] void formatError(Engine& e) {
    e.scriptError(sj("構文エラー"), sj("for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。"));
}

bool loopEnded(int32_t value, int32_t end, int32_t step) {
    return (value > end && step > 0) || (value < end && step < 0);
}

// The `for` frame on top of the stack; a call entry on top is the error.
int32_t* topFrame(Engine& e, const char* message) {
    GosubStack& stack = e.gosub;
    if (stack.depth < kFrameSlots || stack.top() > 0) e.scriptError(sj("スタックエラー"), sj(message));
    int32_t* frame = &stack.slots[stack.depth - kFrameSlots];
    if (!VariableStore::validNumber(frame[0])) e.scriptError(sj("スタックエラー"), sj(message));
    return frame;
}

// Leaves the position after the first statement that begins with `next`.
// Nesting is not counted, so an inner loop's `next` ends the skip.
void skipPastNext(Engine& e) {
    Reader& r = e.reader;
    while (r.identifier() != "next") {
        while (r.peek() != ':' && r.peek() != '\n' && r.peek() != '\0') r.advance();
        if (r.peek() == '\0') return;
        r.advance();
    }
}

}  // namespace

void cmd_for(Engine& e) {
    GosubStack& stack = e.gosub;
    Reader& r = e.reader;
    if (stack.depth > GosubStack::kSize - kFrameSlots)
        e.scriptError(sj("スタックエラー"), sj("for文のせいでスタックが溢れました。"));
    if (r.skipBlanks() != '%') formatError(e);
    r.advance();
    int n = r.checkedVarNumber(r.intTerm());
    if (r.skipBlanks() != '=') formatError(e);
    r.advance();
    storeIntWithLimits(e, n, r.intExpr());
    if (r.identifier() != "to") formatError(e);
    int32_t end = r.intExpr();
    int32_t step = 1;
    if (r.skipBlanks() == 's') {
        if (r.identifier() != "step") formatError(e);
        step = r.intExpr();
    }
    if (loopEnded(e.vars.getInt(n), end, step)) {
        skipPastNext(e);
        return;
    }
    stack.push(n);
    stack.push(end);
    stack.push(step);
    stack.push(-r.pos);
}

void cmd_next(Engine& e) {
    int32_t* frame = topFrame(e, "next文とfor文が正しく対応していません。");
    int n = frame[0];
    storeIntWithLimits(e, n, static_cast<int32_t>(static_cast<uint32_t>(e.vars.getInt(n)) + static_cast<uint32_t>(frame[2])));
    if (loopEnded(e.vars.getInt(n), frame[1], frame[2])) {
        e.gosub.depth -= kFrameSlots;
    } else {
        e.reader.pos = -frame[3];
    }
}

// With a label: leave the loop there. Without: go on after its `next`.
void cmd_break(Engine& e) {
    topFrame(e, "break文とfor文が正しく対応していません。");
    if (e.reader.skipBlanks() == '*') {
        std::string name = e.reader.label();
        e.gosub.depth -= kFrameSlots;
        jumpToLabel(e, name);
        return;
    }
    skipPastNext(e);
    e.gosub.depth -= kFrameSlots;
}

}  // namespace vm

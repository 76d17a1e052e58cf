// The button wait: the entries of the button table and the page's text
// links under the pointer, their hover looks, and the results of clicks,
// keys, the wheel and the time limit.
#pragma once

namespace vm {

struct Engine;

enum class ButtonWaitKind {
    Plain,     // `btnwait`, `btnwait2`
    InText,    // `textbtnwait`, `selectbtnwait`: skip and auto mode end it with 0
    LinksOnly  // `tbtnwait`
};

// Runs one wait; returns the result the script receives.
int buttonWait(Engine& e, ButtonWaitKind kind);

}  // namespace vm

#include "text/script_hooks.h"

#include "engine.h"
#include "text/text_display.h"

namespace vm {

void textPageReset(Engine& e) { finishPage(e); }

void textLineBreakAfterAt(Engine& e) {
    if (e.text.display.lineEndsAtNewline && e.text.window.column != 0) newTextLine(e);
}

void useRightClickSubroutine(Engine& e) { e.text.waits.rightClickMode = RightClickMode::Subroutine; }

// The text cursor: cells used on the line and lines used on the page.
std::pair<int, int> textDisplayCounters(const Engine& e) { return {e.text.window.column, e.text.window.line}; }

}  // namespace vm

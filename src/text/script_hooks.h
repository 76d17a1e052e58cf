// What the interpreter's commands ask of the text display and its waits.
// The text display fills these in; until then they change nothing on screen.
#pragma once

#include <utility>

namespace vm {

struct Engine;

// `texec` after a '\' text hook: the cursor back to the first line and
// column, the current page's text and the text window cleared.
void textPageReset(Engine& e);

// `texec` after an '@' text hook: a line break when the window breaks lines
// after '@' and the cursor is not at column 0.
void textLineBreakAfterAt(Engine& e);

// `rgosub`: a right click during a wait calls the registered subroutine.
void useRightClickSubroutine(Engine& e);

// The two counters of the text display that `testfunc` shows.
std::pair<int, int> textDisplayCounters(const Engine& e);

}  // namespace vm

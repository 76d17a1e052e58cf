// The main loop: walks the script statement by statement, dispatching
// commands and handing text lines to the text display.
#pragma once

#include <string>
#include <string_view>

namespace vm {

struct Engine;

// Runs statements until the define phase ends (`game`), an end request,
// or the quit flag. `definePhase` starts at the label "define".
void runMainLoop(Engine& e, bool definePhase);

// Runs one command by its lower-case name: user commands first, a leading
// '_' forces the built-in, define-only names are unknown in the game phase.
void dispatchCommand(Engine& e, std::string_view name, bool definePhase);

// Gathers the text statement at the read position (variables expanded).
std::string gatherTextSegment(Engine& e);

// Full-width digits of a number ("－" first when negative), as text shows them.
std::string fullWidthNumber(int32_t value);

// Pushes the read position and jumps to a label (gosub, hooks, user commands).
// `overflowMessage` is the stack error's message when the stack is full.
void callSubroutine(Engine& e, std::string_view label, std::string_view overflowMessage);

// Clears local state and starts the game at "start" (reset, return to title,
// every start of the game phase).
void restartRoutine(Engine& e);

}  // namespace vm

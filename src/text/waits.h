// The waits every other part uses: the click wait at "@" and "\", timed
// waits, and the pieces each wait loop repeats.
#pragma once

#include <cstdint>

namespace vm {

struct Engine;

enum class ClickKind : int { NoCursor = 0, Line = 1, Page = 2 };

// Waits for a click at a text wait (cursor 0 for Line, 1 for Page). Returns
// early when a reset or load is requested: callers test waitAborted().
void clickWait(Engine& e, ClickKind kind);

// Waits `ms`; an interruptible wait also ends on a click, the skip key or
// skip mode. Both kinds end when Enter is pressed and released.
void timedWait(Engine& e, uint32_t ms, bool interruptible);


// A reset, a return to the title or a load was requested during a wait.
bool waitAborted(const Engine& e);

// Advances animations and timed sounds; once per pass of every wait loop.
void waitTick(Engine& e);

// Carries out a return to the title requested during a command's wait.
void runRequestedReset(Engine& e);

}  // namespace vm

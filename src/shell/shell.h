// The application shell: start-up, the game loop, the message pump and the
// handling of window events.
#pragma once

#include "platform/platform.h"

namespace vm {

struct Engine;

// Runs the game of e.gameDir from start-up to the end; returns the exit status.
int runGame(Engine& e);

// One pump step: sleeps 2 ms (5 ms when slow), handles at most one event and
// runs the 30 ms tick when it is due. Returns whether an event was handled.
bool pumpMessage(Engine& e, bool slow = false);

// The same step for a wait that looks at the event itself before (or
// instead of) handleEvent(): false when there was none.
bool pumpEvent(Engine& e, Event& event, bool slow = false);

// One step of a wait that only input can end. A headless run with no input
// left ends here as idle.
void inputWaitStep(Engine& e, bool slow = false);
// The idle end of such a wait alone.
void endIfIdle(Engine& e);

// Drops the left-button releases and characters that wait in the queue.
void discardPendingClicks(Engine& e);
// Removes the first left-button release waiting in the queue, if any.
bool takePendingLeftUp(Engine& e);

// The window procedure: turns one event into input flags and actions.
void handleEvent(Engine& e, const Event& event);

bool skipModeOn(const Engine& e);
bool autoModeOn(const Engine& e);
// Skip mode or the skip key: text is drawn at once, waits pass and effects
// are shortened.
bool skipping(Engine& e);

// Sets the window title (Shift-JIS), now or when the window opens.
void setWindowTitle(Engine& e, const std::string& sjisTitle);

}  // namespace vm

// Skip mode and auto mode (the skip key itself is skipKeyHeld() of
// graphics/scene.h, which effects share).
#pragma once

#include "graphics/scene.h"

namespace vm {

struct Engine;

bool skipModeOn(const Engine& e);
bool autoModeOn(const Engine& e);
// Skip mode or the skip key: text is drawn at once and waits pass.
bool skipping(Engine& e);

// Starts skip mode as the menu's skip command does: with read-only skipping
// it starts only on text that was read before.
void startSkipMode(Engine& e);
void endSkipAndAutoModes(Engine& e);

// Marks the statement at the read position as read, ending skip mode at
// unread text when read-only skipping is on. Called before each statement.
void noteStatementRead(Engine& e);

}  // namespace vm

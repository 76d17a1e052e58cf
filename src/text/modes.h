// Starting and ending skip mode and auto mode. The queries (skipModeOn,
// autoModeOn, skipping) are the shell's, whose input flags hold the modes.
#pragma once

#include "graphics/scene.h"
#include "shell/shell.h"

namespace vm {

struct Engine;

// Starts skip mode as the menu's skip command does: with read-only skipping
// it starts only on text that was read before.
void startSkipMode(Engine& e);
void endSkipAndAutoModes(Engine& e);

// Marks the statement at the read position as read, ending skip mode at
// unread text when read-only skipping is on. Called before each statement.
void noteStatementRead(Engine& e);

}  // namespace vm

// The debug window: opened by `createdebugwindow` or the "d" key, it shows
// the command being run with its file and line and every variable access,
// and can pause after each command. Its lines also go to the transcript as
// "debug: LINE" (UTF-8).
#pragma once

namespace vm {

struct Engine;

// The control id of the step check box; a Menu event with it toggles the box.
constexpr int kStepCheckBoxId = 1009;

void openDebugWindow(Engine& e);
void toggleDebugStep(Engine& e);
// The player closed the window: tracing and stepping stop until it is opened again.
void closeDebugWindow(Engine& e);
// Start-up: debug mode when the marker file lies in the game folder.
void detectDebugMode(Engine& e);

}  // namespace vm

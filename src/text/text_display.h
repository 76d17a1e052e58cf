// The text display engine: types a gathered text segment into the text window.
#pragma once

#include <string>

namespace vm {

struct Engine;

// Draws one text line with its control characters, waits and line breaks.
// Returns when the line is done, when a wait was aborted by a reset or load,
// or after handing a wait to the `textgosub` routine.
void displayText(Engine& e, const std::string& segment);

// Pixel position of the next text cell.
void nextCellPixel(Engine& e, int& x, int& y);

// Starts a new line (`br`, the end of a text line); a full page is fatal.
void newTextLine(Engine& e);

// Ends the page after its wait: the lookback page is closed, the page and
// its links are cleared and the window shows it empty.
void finishPage(Engine& e);

// Takes the save point pending since the last page wait, once the window
// is empty again (game phase only).
void takePendingSavePoint(Engine& e);

// New game: modes, traps, cursors and the engine's per-page state.
void resetTextEngine(Engine& e);

}  // namespace vm

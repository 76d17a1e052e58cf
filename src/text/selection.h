// Selections: a list of texts drawn in the text window over the frame, the
// one under the pointer highlighted, chosen by a click, Up/Down and Enter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vm {

struct Engine;

// One line of a selection as it is drawn: its text and where.
struct ShownItem {
    std::string text;  // Shift-JIS
    Rect area;         // the cells the text takes
};

// The items laid out one per line from the text cursor (a line begun
// already is left), in the writing direction of the page.
std::vector<ShownItem> layOutItems(Engine& e, const std::vector<std::string>& texts);

struct PickColours {
    uint32_t on = 0, off = 0;
};

// Shows the items over the frame and waits for a choice; returns the index
// into `items`, or -1 when a reset, a load or the right-click action ended
// the wait. The frame is given back before it returns.
int pickItem(Engine& e, const std::vector<ShownItem>& items, const PickColours& colours);

// Plays a selection or menu sound (nothing for an empty name).
void playChoiceSound(Engine& e, const std::string& file);

// "select: A | B" in UTF-8.
void transcriptSelection(Engine& e, const std::vector<ShownItem>& items);

}  // namespace vm

#include "text/text_display.h"

#include "engine.h"

namespace vm {

// The text window and its typing are not drawn yet; the main loop's
// transcript line is what a text segment shows so far.
void displayText(Engine&, const std::string&) {}

}  // namespace vm

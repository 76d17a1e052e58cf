// The lookback: the most recent finished pages shown again inside the text
// window, paged with the wheel, the arrow keys and two arrow pictures.
#pragma once

namespace vm {

struct Engine;

// Shows the pages; 1 when it was shown, 0 when there was no finished page.
int showLookback(Engine& e);

}  // namespace vm

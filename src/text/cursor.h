// The click cursor shown at a text wait: an overlay of the frame, animated
// through its cells, and taken away again with the pixels it covered.
#pragma once

#include "graphics/frame.h"

namespace vm {

struct Engine;

// The image tag of default cursor n (0 or 1).
const char* defaultCursorTag(int n);
// Loads the two default cursors (a blank picture stands in for a missing file).
void loadDefaultCursors(Engine& e);
// Loads cursor n (0 or 1) from an image tag at an offset.
void setClickCursor(Engine& e, int n, const std::string& tag, int x, int y, bool relative);

class CursorOverlay {
public:
    // Puts cursor n at its place (relative to the text position textX, textY).
    void show(Engine& e, int n, int textX, int textY);
    // Steps the animation when its time has come and redraws.
    void animate(Engine& e);
    // Puts the covered pixels back and shows them.
    void hide(Engine& e);
    // Forgets the cursor without touching the screen.
    void forget() {
        cursor_ = nullptr;
        overlay_ = FrameOverlay{};
    }

private:
    void draw(Engine& e);

    Surface* cursor_ = nullptr;
    FrameOverlay overlay_;
};

}  // namespace vm

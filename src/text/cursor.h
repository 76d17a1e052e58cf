// The click cursor shown at a text wait: an overlay of the frame, animated
// through its cells, and taken away again with the pixels it covered.
#pragma once

#include <string>

#include "graphics/frame.h"
#include "graphics/image_loader.h"
#include "graphics/surface.h"

namespace vm {

struct Engine;

// At every new game: the cursors the define block set (the defaults for
// those it did not), remembered at the first start.
void restartCursors(Engine& e);

// The image tag of default cursor n (0 or 1).
const char* defaultCursorTag(int n);
// Loads cursor n (0 or 1) from an image tag at an offset.
// The script's `setcursor` reports a missing file; the engine's own loads
// (the defaults) fall back to a blank cursor.
void setClickCursor(Engine& e, int n, const std::string& tag, int x, int y, bool relative,
                    MissingImage onMissing = MissingImage::BlankCursor);

class CursorOverlay {
public:
    // Puts cursor n at its place (relative to the text position textX, textY).
    void show(Engine& e, int n, int textX, int textY);
    // Steps the animation when its time has come and redraws.
    void animate(Engine& e);
    // Puts the covered pixels back and shows them.
    void hide(Engine& e);

private:
    void draw();

    Surface* cursor_ = nullptr;
    FrameOverlay overlay_;
};

}  // namespace vm

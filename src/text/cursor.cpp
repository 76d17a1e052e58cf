/*
 * Keeps the two click cursors in e.text.waits.cursors. restartCursors loads defaults into the
 * empty slots and takes a snapshot on its first call; every later call puts that snapshot back.
 * CursorOverlay::show places one cursor in a frame overlay, animate moves it through its cells
 * when their time is up, and hide closes the overlay. animate and hide do nothing until show has
 * found a picture.
 */
#include "text/cursor.h"

#include "engine.h"
#include "graphics/draw.h"
#include "graphics/image_loader.h"

namespace vm {

namespace {

const char* const kDefaultCursorTags[2] = {":l/3,160,2;cursor0.bmp", ":l/3,160,2;cursor1.bmp"};

// Time the current cell stays before the next one.
int cellTime(const Surface& s) {
    // A cellInterval of 0 or more applies to every cell; otherwise each cell has its own time, and
    // a missing entry counts as 0.
    if (s.cellInterval >= 0) return s.cellInterval;
    return s.cell < static_cast<int>(s.cellTimes.size()) ? s.cellTimes[s.cell] : 0;
}

// One animation step: mode 0 loops, mode 1 stops at the last cell, mode 2
// turns round at either end.
void stepCell(Surface& s) {
    int next = s.cell + s.animStep;
    // With cellCount 3, cell 2 and step 1, next is 3. Mode 0 goes back to 0, mode 2 turns the step
    // to -1 and lands on 1, and mode 1 stays on 2.
    if (next >= 0 && next < s.cellCount) {
        s.cell = next;
        return;
    }
    if (s.animMode == 0) {
        s.cell = 0;
    } else if (s.animMode == 2 && s.cellCount > 1) {
        s.animStep = -s.animStep;
        s.cell += s.animStep;
    }
}

}  // namespace

// Any n other than 1 gives cursor 0's tag.
const char* defaultCursorTag(int n) { return kDefaultCursorTags[n == 1 ? 1 : 0]; }

void restartCursors(Engine& e) {
    WaitState& w = e.text.waits;
    // The snapshot is taken once, so later `setcursor` changes do not alter what a new game starts
    // with.
    if (!w.startCursors) {
        for (int n = 0; n < 2; ++n)
            if (w.cursors[n].image.tag.empty()) setClickCursor(e, n, kDefaultCursorTags[n], 0, 0, true);
        w.startCursors = {w.cursors[0], w.cursors[1]};
    }
    for (int n = 0; n < 2; ++n) w.cursors[n] = (*w.startCursors)[n];
}

void setClickCursor(Engine& e, int n, const std::string& tag, int x, int y, bool relative, MissingImage onMissing) {
    ClickCursor& c = e.text.waits.cursors[n];
    loadImage(e, c.image, tag, onMissing);
    c.offsetX = x;
    c.offsetY = y;
    c.relative = relative;
}

void CursorOverlay::show(Engine& e, int n, int textX, int textY) {
    ClickCursor& c = e.text.waits.cursors[n];
    cursor_ = &c.image;
    // With no picture, cursor_ stays null, so animate and hide do nothing.
    if (!cursor_->hasPicture()) {
        cursor_ = nullptr;
        return;
    }
    overlay_.open(e.frame, c.offsetX + (c.relative ? textX : 0), c.offsetY + (c.relative ? textY : 0),
                  cursor_->drawnCellWidth(), cursor_->image.height);
    cursor_->cell = 0;
    cursor_->animStep = 1;
    cursor_->animStartTime = e.platform.now();
    draw();
}

void CursorOverlay::animate(Engine& e) {
    if (!cursor_ || cursor_->cellCount <= 1) return;
    uint32_t now = e.platform.now();
    // The unsigned difference stays correct when the clock wraps around.
    if (static_cast<int64_t>(now - cursor_->animStartTime) <= cellTime(*cursor_)) return;
    cursor_->animStartTime = now;
    stepCell(*cursor_);
    // The covered pixels go back before the next cell is drawn, so cells do not pile up.
    overlay_.restoreUnder();
    draw();
}

void CursorOverlay::hide(Engine&) {
    if (!cursor_) return;
    overlay_.close();
    cursor_ = nullptr;
}

void CursorOverlay::draw() {
    Surface& canvas = overlay_.canvas();
    drawSurface(*cursor_, canvas, nullptr, 0, 0, ScreenSize{canvas.image.width, canvas.image.height});
    overlay_.show();
}

}  // namespace vm

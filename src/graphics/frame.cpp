#include "graphics/frame.h"

#include <algorithm>

#include "platform/platform.h"

namespace vm {

void Frame::create(int width, int height) { picture_.createBlank(width, height); }

void Frame::show(const ClipRect& rect) {
    const Rect area{rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1};
    if (!area.empty()) platform_.present(pixelView(picture_), area);
}

void Frame::showFrom(const Surface& source, const ClipRect& rect) {
    if (&source != &picture_)
        picture_.copyFrom(rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1, source,
                          rect.left, rect.top);
    show(rect);
}

void FrameOverlay::open(Frame& frame, int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    w_ = width;
    h_ = height;
    under_.createBlank(std::max(w_, 1), std::max(h_, 1));
    under_.copyFrom(0, 0, w_, h_, frame.picture(), x_, y_);
    open_ = true;
}

void FrameOverlay::restoreUnder(Frame& frame) const {
    if (open_) frame.picture().copyFrom(x_, y_, w_, h_, under_, 0, 0);
}

void FrameOverlay::close(Frame& frame) {
    if (!open_) return;
    restoreUnder(frame);
    frame.show(area());
    open_ = false;
}

}  // namespace vm

/*
 * Composes the window from the layers' picture and the open overlays, kept in opening order so
 * that later ones cover earlier ones. show() skips a rectangle that one overlay fully covers.
 * present() clips the rectangle and, while overlays are open, rebuilds it in shown_ from the
 * picture plus each overlay's canvas. Frame and overlay point at each other, and whichever side
 * goes away or is recreated clears the other's link.
 */
#include "graphics/frame.h"

#include <algorithm>
#include <exception>

#include "platform/platform.h"

namespace vm {

namespace {

ClipRect intersect(const ClipRect& a, const ClipRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool isEmptyRect(const ClipRect& r) { return r.right < r.left || r.bottom < r.top; }

bool contains(const ClipRect& outer, const ClipRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

int widthOf(const ClipRect& r) { return r.right - r.left + 1; }
int heightOf(const ClipRect& r) { return r.bottom - r.top + 1; }

}  // namespace

Frame::~Frame() {
    for (FrameOverlay* o : overlays_) o->frame_ = nullptr;
}

void Frame::create(int width, int height) {
    for (FrameOverlay* o : overlays_) o->frame_ = nullptr;
    overlays_.clear();
    picture_.createBlank(width, height);
}

void Frame::show(const ClipRect& rect) {
    if (!hiddenByOverlay(rect)) present(rect);
}

// A source that is the picture itself is not copied, so showFrom(picture(), r) just shows r.
void Frame::showFrom(const Surface& source, const ClipRect& rect) {
    if (&source != &picture_)
        picture_.copyFrom(rect.left, rect.top, widthOf(rect), heightOf(rect), source, rect.left, rect.top);
    show(rect);
}

// Whether an open overlay covers the whole rectangle: the layers' change
// there shows nothing new.
bool Frame::hiddenByOverlay(const ClipRect& rect) const {
    // Only containment in a single overlay hides the rectangle; one that lies partly outside, or
    // spreads over two overlays, is still presented.
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [&](const FrameOverlay* o) { return contains(o->area(), rect); });
}

void Frame::present(ClipRect rect) {
    const DibImage& img = picture_.image;
    rect = intersect(rect, ClipRect{0, 0, img.width - 1, img.height - 1});
    if (isEmptyRect(rect)) return;
    const Surface* source = &picture_;
    if (!overlays_.empty()) {
        // The canvas pixel is the screen pixel minus the overlay corner: an overlay at (100, 50)
        // supplies screen pixel (110, 60) from canvas pixel (10, 10).
        shown_.copyFrom(rect.left, rect.top, widthOf(rect), heightOf(rect), picture_, rect.left, rect.top);
        for (const FrameOverlay* o : overlays_) {
            const ClipRect part = intersect(rect, o->area());
            if (!isEmptyRect(part))
                shown_.copyFrom(part.left, part.top, widthOf(part), heightOf(part), o->canvas_, part.left - o->x_,
                                part.top - o->y_);
        }
        source = &shown_;
    }
    platform_.present(pixelView(*source), Rect{rect.left, rect.top, widthOf(rect), heightOf(rect)});
}

void Frame::attach(FrameOverlay& overlay) {
    // The first overlay starts the composed window from the layers.
    if (overlays_.empty()) shown_.image = picture_.image;
    overlays_.push_back(&overlay);
}

void Frame::detach(FrameOverlay& overlay, bool presentArea) {
    std::erase(overlays_, &overlay);
    if (presentArea) present(overlay.area());
}

FrameOverlay::~FrameOverlay() { close(); }

void FrameOverlay::open(Frame& frame, int x, int y, int width, int height) {
    if (frame_) frame_->detach(*this, false);
    x_ = x;
    y_ = y;
    w_ = std::max(width, 1);
    h_ = std::max(height, 1);
    under_.createBlank(w_, h_);
    // under_ keeps what the window showed in this area, including any overlays opened earlier.
    under_.copyFrom(0, 0, w_, h_, frame.shown(), x_, y_);
    canvas_.image = under_.image;
    frame_ = &frame;
    frame.attach(*this);
}

void FrameOverlay::show() { show(area()); }

void FrameOverlay::show(const ClipRect& rect) {
    if (frame_) frame_->present(intersect(rect, area()));
}

void FrameOverlay::restoreUnder() {
    if (frame_) canvas_.image.bits = under_.image.bits;
}

void FrameOverlay::close() {
    if (!frame_) return;
    // Clearing frame_ first makes a second close(), or the destructor after one, return at once.
    Frame* frame = frame_;
    frame_ = nullptr;
    // A run that ends (idle, closed, failed) leaves the last picture for the
    // final shot instead of taking its overlays down first.
    frame->detach(*this, std::uncaught_exceptions() == 0);
}

}  // namespace vm

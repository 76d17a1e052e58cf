// The picture the window shows, and the only way onto the window.
//
// Two levels make up what the player sees. The layers: the scene is
// composed into sceneSurface, the display steps and effects bring it to
// displaySurface, the text engine types its glyphs into displaySurface, and
// showFrom() copies a changed rectangle into the frame's picture() and
// presents it. Above them the overlays (click cursors, selections, menus,
// prompts, lookback pages, text fields, movie pictures), each with a canvas
// of its own. The frame is the one place that knows which areas the open
// overlays own: whatever the layers show there (a layer plug-in's timer, an
// animated sprite, an effect) goes into picture() but stays hidden until the
// overlay closes, and an overlay opened later covers one opened earlier.
#pragma once

#include <vector>

#include "graphics/surface.h"

namespace vm {

class Platform;
class FrameOverlay;

class Frame {
public:
    explicit Frame(Platform& platform) : platform_(platform) {}
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();

    // A black picture of the window's size; open overlays are dropped.
    void create(int width, int height);

    // The layers' picture. Draw into it, then show() the rectangle.
    Surface& picture() { return picture_; }
    const Surface& picture() const { return picture_; }
    // What the window shows: the layers with the open overlays on top.
    const Surface& shown() const { return overlays_.empty() ? picture_ : shown_; }

    // Brings a rectangle of the layers' picture (inclusive corners) to the
    // window, under the open overlays; the rectangle is clipped to the
    // picture, and an empty one shows nothing.
    void show(const ClipRect& rect);
    // Copies a rectangle of a screen-size surface into the picture and shows it.
    void showFrom(const Surface& source, const ClipRect& rect);

private:
    friend class FrameOverlay;
    void attach(FrameOverlay& overlay);
    void detach(FrameOverlay& overlay, bool present);
    // Composes `rect` (clipped) from the layers and the overlays, and presents it.
    void present(ClipRect rect);
    bool hiddenByOverlay(const ClipRect& rect) const;

    Platform& platform_;
    Surface picture_;
    Surface shown_;                        // the composed window while an overlay is open
    std::vector<FrameOverlay*> overlays_;  // in the order opened: the last is on top
};

// Something drawn over the frame for a while, on a canvas of its own area.
// open() starts the canvas as what the window shows there (so drawing over
// it blends with the scene) and keeps that as the picture under it; the
// owner draws into canvas() (canvas pixel 0, 0 is screen pixel left(), top())
// and show()s it; restoreUnder() puts the kept picture back before the next
// look is drawn; close() gives the area back to what lies below now. While
// it is open, nothing below shows into its area. An overlay closed while the
// run unwinds to its end leaves the window as the player last saw it.
class FrameOverlay {
public:
    FrameOverlay() = default;
    FrameOverlay(const FrameOverlay&) = delete;
    FrameOverlay& operator=(const FrameOverlay&) = delete;
    ~FrameOverlay();

    void open(Frame& frame, int x, int y, int width, int height);
    Surface& canvas() { return canvas_; }
    int left() const { return x_; }
    int top() const { return y_; }
    ClipRect area() const { return {x_, y_, x_ + w_ - 1, y_ + h_ - 1}; }
    // Presents the canvas (the whole area, or a screen rectangle of it).
    void show();
    void show(const ClipRect& rect);
    void restoreUnder();
    void close();
    bool isOpen() const { return frame_ != nullptr; }

private:
    friend class Frame;
    Frame* frame_ = nullptr;
    Surface canvas_, under_;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

}  // namespace vm

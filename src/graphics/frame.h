// The picture the window shows, and the only way onto the window.
//
// Layers reach the frame in one direction: the scene is composed into
// sceneSurface, the display steps and effects bring it to displaySurface,
// the text engine types its glyphs into displaySurface, and showFrom() copies
// a changed rectangle of displaySurface (or of an effect's frame) into the
// frame's picture and presents it. Overlays (click cursors, and later
// selections, menus, lookback pages and video frames) draw into the frame's
// picture itself, above every layer, and give back what they covered.
#pragma once

#include "graphics/surface.h"

namespace vm {

class Platform;

class Frame {
public:
    explicit Frame(Platform& platform) : platform_(platform) {}
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // A black picture of the window's size.
    void create(int width, int height);

    // What the window shows. Draw into it, then show() the rectangle.
    Surface& picture() { return picture_; }
    const Surface& picture() const { return picture_; }

    // Brings a rectangle of the picture (inclusive corners) to the window;
    // the platform clips it. An empty rectangle shows nothing.
    void show(const ClipRect& rect);
    // Copies a rectangle of a screen-size surface into the picture and shows it.
    void showFrom(const Surface& source, const ClipRect& rect);

private:
    Platform& platform_;
    Surface picture_;
};

// Something drawn over the frame for a while. open() keeps the pixels under
// its area; the owner draws into frame.picture() inside the area and shows
// it; restoreUnder() puts the covered pixels back before the next look is
// drawn; close() puts them back and shows them. While an overlay is open,
// the layers below do not show into its area (the feature that opens it
// waits for input and closes it before the scene moves on).
class FrameOverlay {
public:
    void open(Frame& frame, int x, int y, int width, int height);
    void restoreUnder(Frame& frame) const;
    void close(Frame& frame);
    bool isOpen() const { return open_; }
    ClipRect area() const { return {x_, y_, x_ + w_ - 1, y_ + h_ - 1}; }

private:
    Surface under_;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    bool open_ = false;
};

}  // namespace vm

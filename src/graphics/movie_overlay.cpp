// The movie's pictures on the frame (sound/movie_screen.h).
#include <algorithm>
#include <cstring>

#include "engine.h"
#include "sound/movie_screen.h"

namespace vm {

void showMoviePicture(Engine& e, const Rect& rect, const PixelView& picture) {
    FrameOverlay& overlay = e.gfx.movieOverlay;
    const DibImage& frame = e.frame.picture().image;
    // The drawn area is the rectangle cut to the frame's top-left, its own size and the picture's
    // size. For example, with x=-10, w=200, a 640-wide frame and a 180-wide picture, x0=0 and
    // x1=min(190, 640, 170)=170.
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min({rect.x + rect.w, frame.width, rect.x + picture.width});
    const int y1 = std::min({rect.y + rect.h, frame.height, rect.y + picture.height});
    if (x1 <= x0 || y1 <= y0) return;
    // The overlay is opened once, with the first visible area. Later pictures are cut to that
    // canvas and skipped when they fall outside it.
    if (!overlay.isOpen()) overlay.open(e.frame, x0, y0, x1 - x0, y1 - y0);
    DibImage& canvas = overlay.canvas().image;
    const int cx = x0 - overlay.left(), cy = y0 - overlay.top();
    const int w = std::min(x1 - x0, canvas.width - cx), h = std::min(y1 - y0, canvas.height - cy);
    if (cx < 0 || cy < 0 || w <= 0 || h <= 0) return;
    // Each row copies w 3-byte pixels, starting (x0 - rect.x) pixels and (y0 - rect.y) rows into
    // the picture, past what lay off the frame.
    for (int y = 0; y < h; ++y)
        std::memcpy(canvas.row(cy + y) + cx * 3, picture.row(y0 + y - rect.y) + (x0 - rect.x) * 3,
                    static_cast<size_t>(w) * 3);
    overlay.show();
}

void restoreSceneAfterMovie(Engine& e) {
    FrameOverlay& overlay = e.gfx.movieOverlay;
    if (!overlay.isOpen()) return;
    // The area is read before closing, so the region the overlay covered can be redrawn from the
    // display surface.
    const ClipRect area = overlay.area();
    overlay.close();
    // An asynchronous movie ran beside the script: the scene may have
    // changed under it since it opened.
    e.frame.showFrom(e.gfx.displaySurface, area);
}

}  // namespace vm

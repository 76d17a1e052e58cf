#include "sound/movie_screen.h"

#include <algorithm>
#include <cstring>

#include "engine.h"

namespace vm {

// Shows movie pictures by copying them into a private copy of the displayed scene and presenting
// just the changed rectangle. restoreSceneAfterMovie drops that copy and presents the whole scene
// again.
void showMoviePicture(Engine& e, const Rect& rect, const PixelView& picture) {
    const PixelView scene = e.gfx.displayView();
    std::vector<uint8_t>& frame = e.sound.movie.frame;
    const size_t bytes = static_cast<size_t>(scene.stride) * scene.height;
    // The scene is copied only when the buffer's size differs, so later pictures reuse it.
    if (frame.size() != bytes) frame.assign(scene.bits, scene.bits + bytes);
    PixelView view = scene;
    view.bits = frame.data();
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    // The rectangle is clipped to the screen and the picture. For x = -10, w = 100 and a picture
    // 100 wide, columns 0-89 are taken from picture column 10.
    const int x1 = std::min({rect.x + rect.w, scene.width, rect.x + picture.width});
    const int y1 = std::min({rect.y + rect.h, scene.height, rect.y + picture.height});
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y)
        std::memcpy(const_cast<uint8_t*>(view.row(y)) + x0 * 3, picture.row(y - rect.y) + (x0 - rect.x) * 3,
                    static_cast<size_t>(x1 - x0) * 3);
    e.platform.present(view, Rect{x0, y0, x1 - x0, y1 - y0});
}

void restoreSceneAfterMovie(Engine& e) {
    // Clearing makes the next movie start from a fresh copy.
    e.sound.movie.frame.clear();
    const PixelView scene = e.gfx.displayView();
    e.platform.present(scene, Rect{0, 0, scene.width, scene.height});
}

}  // namespace vm

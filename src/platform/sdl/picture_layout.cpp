/*
 * Works out where the game picture sits in the output and converts coordinates between window
 * points and game pixels, using only integer arithmetic. fitWindowPicture falls back to fitPicture
 * when not even 1× fits. The two coordinate functions take the origin and size of the rect that
 * fitPicture produced. Products are formed in int64_t so large sizes cannot overflow int.
 */
#include "platform/sdl/picture_layout.h"

#include <algorithm>
#include <cstdint>

namespace vm {

Rect fitPicture(int outW, int outH, int top, int gameW, int gameH) {
    gameW = std::max(gameW, 1);
    gameH = std::max(gameH, 1);
    outW = std::max(outW, 1);
    top = std::clamp(top, 0, std::max(outH - 1, 0));
    int roomH = std::max(outH - top, 1);
    Rect r{0, top, outW, roomH};
    // Compares aspects by cross-multiplying: an output of 1920×1000 for a 640×480 game gives
    // 1920·480 > 1000·640, so the width shrinks to 1000·640/480 = 1333 and the picture is centred
    // with side bars.
    if (int64_t{outW} * gameH > int64_t{roomH} * gameW)
        r.w = static_cast<int>(int64_t{roomH} * gameW / gameH);
    else
        r.h = static_cast<int>(int64_t{outW} * gameH / gameW);
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    r.x = (outW - r.w) / 2;
    r.y = top + (roomH - r.h) / 2;
    return r;
}

Rect fitWindowPicture(int roomW, int roomH, int gameW, int gameH) {
    gameW = std::max(gameW, 1);
    gameH = std::max(gameH, 1);
    const int factor = std::min(roomW / gameW, roomH / gameH);
    if (factor >= 1) return Rect{0, 0, gameW * factor, gameH * factor};
    Rect r = fitPicture(std::max(roomW, 1), std::max(roomH, 1), 0, gameW, gameH);
    return Rect{0, 0, r.w, r.h};
}

int toGameCoordinate(int v, int outSize, int winSize, int origin, int shown, int game) {
    int64_t pixel = winSize > 0 && outSize > 0 ? int64_t{v} * outSize / winSize : v;
    int64_t scaled = (pixel - origin) * game;
    int64_t span = std::max(shown, 1);
    // Floor division: a point just left of the picture is -1, not 0.
    return static_cast<int>(scaled >= 0 ? scaled / span : -((-scaled + span - 1) / span));
}

int toWindowCoordinate(int v, int outSize, int winSize, int origin, int shown, int game) {
    game = std::max(game, 1);
    // (2v+1)/(2·game) of the shown span is the centre of pixel v: v=0, shown 1280, game 640 gives
    // 0 + 1280/1280 = 1.
    int64_t pixel = origin + (int64_t{v} * 2 + 1) * shown / (2 * int64_t{game});
    return static_cast<int>(winSize > 0 && outSize > 0 ? pixel * winSize / outSize : pixel);
}

}  // namespace vm

// Where a movie's pictures go: into the window over the scene, inside the
// movie's rectangle; the scene comes back when the movie ends.
#pragma once

#include "platform/platform.h"

namespace vm {

struct Engine;

void showMoviePicture(Engine& e, const Rect& rect, const PixelView& picture);
void restoreSceneAfterMovie(Engine& e);

}  // namespace vm

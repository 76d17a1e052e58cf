// Where a movie's pictures go: an overlay of the frame over the movie's
// rectangle, closed when the movie ends so that the window shows the scene
// again. Declared here, defined by graphics/, which owns the frame.
#pragma once

#include "platform/platform.h"

namespace vm {

struct Engine;

void showMoviePicture(Engine& e, const Rect& rect, const PixelView& picture);
void restoreSceneAfterMovie(Engine& e);

}  // namespace vm

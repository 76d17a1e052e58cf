// How the scene loads a picture from an image tag.
#pragma once

#include <string>

#include "graphics/surface.h"

namespace vm {

struct Engine;

// Loads (or, for the tag it already holds, rewinds) the surface from an
// image tag; load errors are script errors unless the script silenced them.
void loadSceneImage(Engine& e, Surface& s, const std::string& tag);

}  // namespace vm

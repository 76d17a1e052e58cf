/*
 * Loads an image tag into windowImage, the text window's picture.
 */
#include "text/window_picture.h"

#include "engine.h"
#include "graphics/image_loader.h"

namespace vm {

void loadWindowPicture(Engine& e, const std::string& tag) { loadImage(e, e.text.window.windowImage, tag); }

}  // namespace vm

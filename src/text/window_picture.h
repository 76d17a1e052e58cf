// The text window's picture (`setwindow`, `setwindow2`, `spreload` -1).
#pragma once

#include <string>

namespace vm {

struct Engine;

// Loads the picture named by the image tag into the window's picture.
void loadWindowPicture(Engine& e, const std::string& tag);

}  // namespace vm

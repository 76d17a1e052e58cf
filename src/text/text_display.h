// The text display engine: types a gathered text segment into the text window.
#pragma once

#include <string>

namespace vm {

struct Engine;

void displayText(Engine& e, const std::string& segment);

}  // namespace vm

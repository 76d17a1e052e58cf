// `font2bmp`: a sheet of 57 characters of a face, saved as "testfont.bmp".
#pragma once

#include <string>

namespace vm {

struct Engine;

// `face` is Shift-JIS; w, h the cell size of one character.
void writeFontSheet(Engine& e, const std::string& face, int w, int h);

}  // namespace vm

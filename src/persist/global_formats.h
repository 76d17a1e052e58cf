// The byte formats of gloval.sav and kidoku.dat, apart from the files.
#pragma once

#include <string_view>

#include "interp/variables.h"
#include "persist/save_stream.h"
#include "text/read_marks.h"

namespace vm {

// gloval.sav: for every variable from the border to 4095, the integer and
// the string. No header; a short file reads as zeros and empty strings.
void serialiseGlobals(SaveStream& s, VariableStore& vars, int border);

// kidoku.dat: the table's bytes; a shorter file leaves the rest clear, a
// longer one gives only what fits.
void loadReadMarkBytes(ReadMarks& marks, std::string_view bytes);

}  // namespace vm

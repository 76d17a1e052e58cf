// The label table: built once by a scan of the image, searched by name.
#pragma once

#include <string_view>

namespace vm {

struct Engine;

// Scans the image for label lines. Script errors on a duplicate label or
// when the table is full.
void buildLabelTable(Engine& e);

// Sets the read position to the label (name without '*', any case) and
// records it in the label log; a missing label is the label error.
void jumpToLabel(Engine& e, std::string_view name);

}  // namespace vm

// The label table: built once by a scan of the image, searched by name.
#pragma once

#include <string_view>

#include "script/script_store.h"

namespace vm {

struct Engine;

// Scans the image for label lines. Script errors on a duplicate label or
// when the table is full.
void buildLabelTable(Engine& e);

// The pieces of that scan, for checkers that want every label line, the
// duplicates included, without the errors: the next '*' that begins a line
// at or after `from` (-1 when none), and the label it starts (read with the
// identifier reader; the read position ends after the name and its blanks).
// `stop` is labelScanEnd(s), found once for a whole scan.
ScriptPos labelScanEnd(const ScriptStore& s);
ScriptPos nextLabelLine(const ScriptStore& s, ScriptPos from, ScriptPos stop);
Label readLabelAt(Engine& e, ScriptPos star);

// Sets the read position to the label (name without '*', any case) and
// records it in the label log; a missing label is the label error.
void jumpToLabel(Engine& e, std::string_view name);

}  // namespace vm

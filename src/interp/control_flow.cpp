// Jumps, subroutines, loops and conditions.
#include "engine.h"
#include "interp/main_loop.h"
#include "interp/script_commands.h"
#include "script/labels.h"

namespace vm {

void cmd_goto(Engine& e) { jumpToLabel(e, e.reader.label()); }

// The program ends through the shell, which writes what must outlive the run.
void cmd_end(Engine&) { throw ProgramExit{0}; }

}  // namespace vm

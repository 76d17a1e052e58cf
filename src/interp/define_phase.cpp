// The define phase and the general game settings.
#include "engine.h"
#include "interp/script_commands.h"
#include "shell/shell.h"

namespace vm {

void cmd_game(Engine& e) { e.interp.gameFlag = true; }

void cmd_caption(Engine& e) { setWindowTitle(e, e.reader.strExpr()); }

}  // namespace vm

// Bodies of the interpreter's own commands (variables, control flow, define
// phase, utilities), listed together in commands_script.cpp.
#pragma once

namespace vm {

struct Engine;

// control_flow.cpp
void cmd_goto(Engine& e);
void cmd_end(Engine& e);
// define_phase.cpp
void cmd_game(Engine& e);
void cmd_caption(Engine& e);
// utility_commands.cpp
void cmd_mesbox(Engine& e);

}  // namespace vm

// Traps: a click (or skip mode, or a timer) during the script jumps to a label.
#pragma once

namespace vm {

struct Engine;

// Tested by the main loop before every statement.
void checkTraps(Engine& e);

// A left (1) or right (-1) release reaches an armed `lr_trap_value` variable.
void noteClickValue(Engine& e, int value);

}  // namespace vm

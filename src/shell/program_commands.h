// Commands that hand work to other programs: open a file or address with the
// desktop, or run a command line and maybe wait for it.
#pragma once

namespace vm {

struct Engine;

void cmd_shell(Engine& e);
void cmd_winexec(Engine& e);

}  // namespace vm

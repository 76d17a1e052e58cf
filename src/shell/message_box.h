// Message boxes as the engine shows them: every box is also a transcript line.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace vm {

struct Engine;

// Caption and text are Shift-JIS.
MsgAnswer showMessageBox(Engine& e, std::string_view caption, std::string_view text,
                         MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

}  // namespace vm

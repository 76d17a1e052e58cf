// Message boxes, files, CSV, clock and other small commands.
#include "engine.h"
#include "interp/script_commands.h"
#include "shell/message_box.h"

namespace vm {

void cmd_mesbox(Engine& e) {
    std::string text = e.reader.strExpr();
    e.reader.expectComma();
    std::string caption = e.reader.strExpr();
    showMessageBox(e, caption, text, MsgButtons::Ok, MsgIcon::None);
}

}  // namespace vm

// The text engine's command table: text display, clicks, waits, modes, traps, mouse.
#include "engine.h"
#include "text/text_engine_commands.h"

namespace vm {

namespace {
// Maps each script command name to its handler for the text engine. The lookup is by exact name,
// so two names can share one handler, as "r_trap" does with cmd_lr_trap.
const CommandSpec kCommands[] = {
    {"clickstr", cmd_clickstr},
    {"linepage", cmd_linepage},
    {"linepage2", cmd_linepage2},
    {"setkinsoku", cmd_setkinsoku},
    {"addkinsoku", cmd_addkinsoku},
    {"zenkakko", cmd_zenkakko},
    {"clickskippage", cmd_clickskippage},
    {"textbtnstart", cmd_textbtnstart},
    {"br", cmd_br},
    {"puttext", cmd_puttext},
    {"ispage", cmd_ispage},
    {"getnextline", cmd_getnextline},
    {"wait", cmd_wait},
    {"delay", cmd_delay},
    {"click", cmd_click},
    {"lrclick", cmd_lrclick},
    {"resettimer", cmd_resettimer},
    {"waittimer", cmd_waittimer},
    {"gettimer", cmd_gettimer},
    {"skipoff", cmd_skipoff},
    {"isskip", cmd_isskip},
    {"kidokumode", cmd_kidokumode},
    {"kidokuskip", cmd_kidokuskip},
    {"automode", cmd_automode},
    {"automode_time", cmd_automode_time},
    {"automode_time2", cmd_automode_time2},
    {"autoclick", cmd_autoclick},
    {"trap", cmd_trap},
    {"trap2", cmd_trap2},
    {"lr_trap", cmd_lr_trap},
    {"lr_trap2", cmd_lr_trap2},
    {"r_trap", cmd_lr_trap},
    {"timertrap", cmd_timertrap},
    {"lr_trap_value", cmd_lr_trap_value},
    {"clickclear", cmd_clickclear},
    {"clickpos", cmd_clickpos},
    {"getmousepos", cmd_getmousepos},
    {"getcursorpos", cmd_getcursorpos},
    {"movemousecursor", cmd_movemousecursor},
    {"mousecursor", cmd_mousecursor},
    {"setcursor", cmd_setcursor},
    {"abssetcursor", cmd_abssetcursor},
    {"clickvoice", cmd_clickvoice},
};
}  // namespace

// The span covers the whole static table, so it stays valid for the program's life.
std::span<const CommandSpec> textEngineCommands() { return kCommands; }

}  // namespace vm

// The text engine's command table: text display, clicks, waits, modes, traps, mouse.
#include "engine.h"
#include "text/text_engine_commands.h"

namespace vm {

namespace {
const CommandSpec kCommands[] = {
    {"clickstr", cmd_clickstr, Phase::DefineOnly},
    {"linepage", cmd_linepage, Phase::DefineOnly},
    {"linepage2", cmd_linepage2, Phase::DefineOnly},
    {"setkinsoku", cmd_setkinsoku, Phase::DefineOnly},
    {"addkinsoku", cmd_addkinsoku, Phase::DefineOnly},
    {"zenkakko", cmd_zenkakko, Phase::DefineOnly},
    {"clickskippage", cmd_clickskippage, Phase::DefineOnly},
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
    {"kidokuskip", cmd_kidokuskip, Phase::DefineOnly},
    {"automode", cmd_automode, Phase::DefineOnly},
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
    {"clickvoice", cmd_clickvoice, Phase::DefineOnly},
};
}  // namespace

std::span<const CommandSpec> textEngineCommands() { return kCommands; }

}  // namespace vm

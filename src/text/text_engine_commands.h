// Bodies of the text engine's commands (display, waits, modes, traps, mouse),
// listed together in text_command_list.cpp.
#pragma once

namespace vm {

// A forward declaration is enough because every command below takes the engine only by reference,
// and all of them share this one-argument signature, so a single list can hold them alike.
struct Engine;

// display_commands.cpp
void cmd_clickstr(Engine& e);
void cmd_linepage(Engine& e);
void cmd_linepage2(Engine& e);
void cmd_setkinsoku(Engine& e);
void cmd_addkinsoku(Engine& e);
void cmd_zenkakko(Engine& e);
void cmd_clickskippage(Engine& e);
void cmd_textbtnstart(Engine& e);
void cmd_br(Engine& e);
void cmd_puttext(Engine& e);
void cmd_ispage(Engine& e);
// No command returns a value, so an answer such as ispage's or getnextline's can only reach the
// script through state held in the engine.
void cmd_getnextline(Engine& e);
// waits.cpp
void cmd_wait(Engine& e);
void cmd_delay(Engine& e);
void cmd_click(Engine& e);
void cmd_lrclick(Engine& e);
void cmd_resettimer(Engine& e);
void cmd_waittimer(Engine& e);
void cmd_gettimer(Engine& e);
// modes.cpp
void cmd_skipoff(Engine& e);
void cmd_isskip(Engine& e);
void cmd_kidokumode(Engine& e);
void cmd_kidokuskip(Engine& e);
void cmd_automode(Engine& e);
void cmd_automode_time(Engine& e);
void cmd_automode_time2(Engine& e);
void cmd_autoclick(Engine& e);
// traps.cpp
void cmd_trap(Engine& e);
void cmd_trap2(Engine& e);
void cmd_lr_trap(Engine& e);
void cmd_lr_trap2(Engine& e);
void cmd_timertrap(Engine& e);
void cmd_lr_trap_value(Engine& e);
// mouse.cpp
void cmd_clickclear(Engine& e);
// Any script operand a mouse command uses has to be read through the engine, since the engine is
// its only parameter.
void cmd_clickpos(Engine& e);
void cmd_getmousepos(Engine& e);
void cmd_getcursorpos(Engine& e);
void cmd_movemousecursor(Engine& e);
void cmd_mousecursor(Engine& e);
void cmd_setcursor(Engine& e);
void cmd_abssetcursor(Engine& e);
void cmd_clickvoice(Engine& e);

}  // namespace vm

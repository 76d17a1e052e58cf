// Bodies of the interpreter's own commands (variables, control flow, define
// phase, utilities), listed together in script_command_list.cpp.
#pragma once

namespace vm {

// A forward declaration is enough, because every declaration here takes the engine only by
// reference.
struct Engine;

// variable_commands.cpp
void cmd_mov(Engine& e);
// mov3 to mov10 share one template: a % target, then N values stored into N consecutive variables,
// with the limits applied once at the end.
void cmd_mov3(Engine& e);
void cmd_mov4(Engine& e);
void cmd_mov5(Engine& e);
void cmd_mov6(Engine& e);
void cmd_mov7(Engine& e);
void cmd_mov8(Engine& e);
void cmd_mov9(Engine& e);
void cmd_mov10(Engine& e);
// Fills one row of an array, one value per element of its last dimension.
void cmd_movl(Engine& e);
void cmd_add(Engine& e);
void cmd_sub(Engine& e);
void cmd_inc(Engine& e);
void cmd_dec(Engine& e);
void cmd_mul(Engine& e);
void cmd_div(Engine& e);
void cmd_mod(Engine& e);
void cmd_rnd(Engine& e);
void cmd_rnd2(Engine& e);
void cmd_sin(Engine& e);
void cmd_cos(Engine& e);
void cmd_tan(Engine& e);
void cmd_len(Engine& e);
void cmd_mid(Engine& e);
void cmd_cmp(Engine& e);
void cmd_itoa(Engine& e);
void cmd_itoa2(Engine& e);
void cmd_atoi(Engine& e);
void cmd_split(Engine& e);
void cmd_intlimit(Engine& e);
// Declares an array; a second declaration of the same number is a script error.
void cmd_dim(Engine& e);

// control_flow.cpp
void cmd_goto(Engine& e);
void cmd_gosub(Engine& e);
void cmd_return(Engine& e);
void cmd_noreturn(Engine& e);
void cmd_tablegoto(Engine& e);
void cmd_jumpf(Engine& e);
void cmd_jumpb(Engine& e);
void cmd_skip(Engine& e);
void cmd_reset(Engine& e);
void cmd_definereset(Engine& e);
void cmd_end(Engine& e);
// for_loop.cpp
void cmd_for(Engine& e);
void cmd_next(Engine& e);
void cmd_break(Engine& e);
// conditions.cpp
void cmd_if(Engine& e);
void cmd_notif(Engine& e);
// subroutines.cpp
void cmd_defsub(Engine& e);
// Reads the arguments at the position on top of the gosub stack and moves that position behind
// them, so return resumes after the call.
void cmd_getparam(Engine& e);
// textgosub, pretextgosub and loadgosub each read a label into their hook and switch the hook on.
void cmd_textgosub(Engine& e);
void cmd_pretextgosub(Engine& e);
void cmd_loadgosub(Engine& e);
// Besides registering the hook, this also turns on the right-click subroutine.
void cmd_rgosub(Engine& e);
// Acts only once per entry into the text hook; later calls return without effect.
void cmd_texec(Engine& e);

// define_phase.cpp
void cmd_game(Engine& e);
void cmd_caption(Engine& e);
void cmd_numalias(Engine& e);
void cmd_stralias(Engine& e);
void cmd_globalon(Engine& e);
void cmd_versionstr(Engine& e);
void cmd_mode_ext(Engine& e);
void cmd_mode_ferun(Engine& e);
void cmd_mode_lito(Engine& e);
void cmd_usewheel(Engine& e);
void cmd_useescspc(Engine& e);
void cmd_ctrlalt(Engine& e);
void cmd_nodv(Engine& e);
void cmd_mode_wave_demo(Engine& e);

// utility_commands.cpp
void cmd_date(Engine& e);
void cmd_time(Engine& e);
// Stores the version number 271.
void cmd_getversion(Engine& e);
void cmd_getret(Engine& e);
void cmd_mesbox(Engine& e);
void cmd_yesnobox(Engine& e);
void cmd_okcancelbox(Engine& e);
void cmd_shell(Engine& e);
void cmd_winexec(Engine& e);
void cmd_getreg(Engine& e);
void cmd_getini(Engine& e);
// Ends the run through the script error box.
void cmd_testfunc(Engine& e);
// file_commands.cpp
void cmd_filecreate(Engine& e);
void cmd_fileremove(Engine& e);
void cmd_fileexist(Engine& e);
void cmd_labelexist(Engine& e);
void cmd_readfile(Engine& e);
// csv_commands.cpp
void cmd_csvopen(Engine& e);
void cmd_csvread(Engine& e);
void cmd_csvwrite(Engine& e);
void cmd_csveof(Engine& e);
void cmd_csvclose(Engine& e);
// name_tag.cpp
void cmd_gettag(Engine& e);

}  // namespace vm

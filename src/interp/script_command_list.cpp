// The interpreter's command table: variables, control flow, define phase, utilities.
#include "engine.h"
#include "interp/script_commands.h"

namespace vm {

namespace {
// Maps each name a script writes to its body. Every function declared in script_commands.h appears
// here once, under its name without the cmd_ prefix. A defsub name can shadow one of these, which
// is why StatementCache starts afresh when the count of user commands changes.
const CommandSpec kCommands[] = {
    {"mov", cmd_mov}, {"mov3", cmd_mov3}, {"mov4", cmd_mov4}, {"mov5", cmd_mov5}, {"mov6", cmd_mov6},
    {"mov7", cmd_mov7}, {"mov8", cmd_mov8}, {"mov9", cmd_mov9}, {"mov10", cmd_mov10}, {"movl", cmd_movl},
    {"add", cmd_add}, {"sub", cmd_sub}, {"inc", cmd_inc}, {"dec", cmd_dec}, {"mul", cmd_mul}, {"div", cmd_div},
    {"mod", cmd_mod}, {"rnd", cmd_rnd}, {"rnd2", cmd_rnd2}, {"sin", cmd_sin}, {"cos", cmd_cos},
    {"tan", cmd_tan}, {"len", cmd_len}, {"mid", cmd_mid}, {"cmp", cmd_cmp}, {"itoa", cmd_itoa},
    {"itoa2", cmd_itoa2}, {"atoi", cmd_atoi}, {"split", cmd_split}, {"intlimit", cmd_intlimit},
    {"dim", cmd_dim}, {"goto", cmd_goto}, {"gosub", cmd_gosub}, {"return", cmd_return},
    {"noreturn", cmd_noreturn}, {"tablegoto", cmd_tablegoto}, {"jumpf", cmd_jumpf}, {"jumpb", cmd_jumpb},
    {"skip", cmd_skip}, {"reset", cmd_reset}, {"definereset", cmd_definereset}, {"end", cmd_end},
    {"for", cmd_for}, {"next", cmd_next}, {"break", cmd_break}, {"if", cmd_if}, {"notif", cmd_notif},
    {"defsub", cmd_defsub}, {"getparam", cmd_getparam}, {"textgosub", cmd_textgosub},
    {"pretextgosub", cmd_pretextgosub}, {"loadgosub", cmd_loadgosub}, {"rgosub", cmd_rgosub},
    {"texec", cmd_texec}, {"game", cmd_game}, {"caption", cmd_caption}, {"numalias", cmd_numalias},
    {"stralias", cmd_stralias}, {"globalon", cmd_globalon}, {"versionstr", cmd_versionstr},
    {"mode_ext", cmd_mode_ext}, {"mode_ferun", cmd_mode_ferun}, {"mode_lito", cmd_mode_lito},
    {"usewheel", cmd_usewheel}, {"useescspc", cmd_useescspc}, {"ctrlalt", cmd_ctrlalt}, {"nodv", cmd_nodv},
    {"mode_wave_demo", cmd_mode_wave_demo}, {"date", cmd_date}, {"time", cmd_time},
    {"getversion", cmd_getversion}, {"getret", cmd_getret}, {"mesbox", cmd_mesbox}, {"yesnobox", cmd_yesnobox},
    {"okcancelbox", cmd_okcancelbox}, {"shell", cmd_shell}, {"winexec", cmd_winexec}, {"getreg", cmd_getreg},
    {"getini", cmd_getini}, {"testfunc", cmd_testfunc}, {"filecreate", cmd_filecreate},
    {"fileremove", cmd_fileremove}, {"fileexist", cmd_fileexist}, {"labelexist", cmd_labelexist},
    {"readfile", cmd_readfile}, {"csvopen", cmd_csvopen}, {"csvread", cmd_csvread}, {"csvwrite", cmd_csvwrite},
    {"csveof", cmd_csveof}, {"csvclose", cmd_csvclose}, {"gettag", cmd_gettag},
};
}  // namespace

// The span views the static table in place, without copying, so it stays valid for the whole run
// and its length always equals the number of entries above.
std::span<const CommandSpec> scriptCommands() { return kCommands; }

}  // namespace vm

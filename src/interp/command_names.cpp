// The built-in command names with their phase marks: A = any phase,
// D = define phase only (unknown in the game phase).
#include "interp/command.h"

namespace vm {

namespace {
// Single-letter aliases keep the table's rows short.
constexpr Phase A = Phase::Any;
constexpr Phase D = Phase::DefineOnly;

// The master list that the dispatcher joins with the subsystems' command tables. Entries are
// grouped by subject, but lookup goes by name, so the order carries no meaning. Alternative
// spellings such as "ofscpy" and "ofscopy", or "bgcopy" and "bgcpy", are separate entries, and
// each must be listed to be known. A name here that no subsystem table supplies a body for keeps a
// null body.
const CommandName kNames[] = {
    // variables and expressions
    {"mov", A}, {"mov3", A}, {"mov4", A}, {"mov5", A}, {"mov6", A}, {"mov7", A}, {"mov8", A},
    {"mov9", A}, {"mov10", A}, {"movl", A}, {"add", A}, {"sub", A}, {"inc", A}, {"dec", A},
    {"mul", A}, {"div", A}, {"mod", A}, {"rnd", A}, {"rnd2", A}, {"sin", A}, {"cos", A}, {"tan", A},
    {"len", A}, {"mid", A}, {"cmp", A}, {"itoa", A}, {"itoa2", A}, {"atoi", A}, {"split", A},
    {"intlimit", D}, {"dim", D},
    // control flow and subroutines
    {"goto", A}, {"gosub", A}, {"return", A}, {"for", A}, {"next", A}, {"break", A}, {"if", A},
    {"notif", A}, {"jumpf", A}, {"jumpb", A}, {"skip", A}, {"tablegoto", A}, {"defsub", D},
    {"getparam", A}, {"texec", A}, {"noreturn", A}, {"end", A}, {"reset", A}, {"definereset", A},
    {"textgosub", D}, {"pretextgosub", D}, {"loadgosub", D}, {"rgosub", D},
    // define phase and game settings
    {"game", D}, {"numalias", D}, {"stralias", D}, {"globalon", D}, {"versionstr", D},
    {"caption", A}, {"mode_ext", D}, {"mode_ferun", D}, {"mode_lito", D}, {"usewheel", D},
    {"useescspc", D}, {"ctrlalt", D}, {"nodv", D}, {"mode_wave_demo", D},
    // utility commands
    {"date", A}, {"time", A}, {"getversion", A}, {"filecreate", A}, {"fileremove", A},
    {"fileexist", A}, {"labelexist", A}, {"readfile", A}, {"csvopen", A}, {"csvread", A},
    {"csvwrite", A}, {"csveof", A}, {"csvclose", A}, {"getreg", A}, {"getini", A}, {"shell", A},
    {"winexec", A}, {"mesbox", A}, {"yesnobox", A}, {"okcancelbox", A}, {"gettag", A},
    {"getret", A}, {"testfunc", A},
    // save files
    {"savegame", A}, {"savegame2", A}, {"loadgame", A}, {"savefileexist", A}, {"getsavestr", A},
    {"savetime", A}, {"savetime2", A}, {"saveon", A}, {"saveoff", A}, {"savenumber", D},
    {"savedir", D}, {"savename", D}, {"errorsave", D},
    // global data, read flags and logs
    {"kidokumode", A}, {"kidokuskip", D}, {"filelog", D}, {"labellog", D}, {"chkdbg", D},
    // shell, menus and window
    {"resetmenu", D}, {"insertmenu", D}, {"deletemenu", D}, {"killmenu", D}, {"menu_full", A},
    {"menu_window", A}, {"menu_click_page", A}, {"menu_click_def", A}, {"menu_automode", A},
    {"menu_dwavvol", A}, {"menu_cd_on", A}, {"menu_cd_off", A}, {"menu_end", A},
    {"minimizewindow", A}, {"getwindowsize", A}, {"isfull", A}, {"input", A}, {"inputstr", A},
    {"inputnum", A}, {"textfield", A}, {"delbgmvol", D},
    // text window and fonts
    {"setwindow", A}, {"setwindow2", A}, {"setwindow3", A}, {"windowback", D}, {"windowchip", D},
    {"font", A}, {"setfont", A}, {"defaultfont", D}, {"spfont", A}, {"shadedistance", A},
    {"mojitype", A}, {"tateyoko", A}, {"texton", A}, {"textoff", A}, {"texthide", A},
    {"textshow", A}, {"erasetextwindow", A}, {"linkcolor", A}, {"textspeed", A},
    {"textspeeddefault", A}, {"defaultspeed", D}, {"settextspeed", D}, {"rubyon", A},
    {"rubyoff", A}, {"textcommit", A}, {"textmode", A}, {"setcolor", A}, {"indent", A},
    {"locate", A}, {"textclear", A}, {"strsp", A}, {"strsph", A},
    // text display
    {"clickstr", D}, {"linepage", D}, {"linepage2", D}, {"addkinsoku", D}, {"setkinsoku", D},
    {"zenkakko", D}, {"br", A}, {"puttext", A}, {"getnextline", A}, {"ispage", A},
    {"textbtnstart", A},
    // clicks, waits, skip and automatic modes
    {"click", A}, {"lrclick", A}, {"clickclear", A}, {"clickpos", A}, {"getmousepos", A},
    {"movemousecursor", A}, {"wait", A}, {"delay", A}, {"resettimer", A}, {"waittimer", A},
    {"gettimer", A}, {"automode", D}, {"automode_time", A}, {"automode_time2", A}, {"autoclick", A},
    {"trap", A}, {"trap2", A}, {"lr_trap", A}, {"lr_trap2", A}, {"r_trap", A}, {"lr_trap_value", A},
    {"timertrap", A}, {"skipoff", A}, {"isskip", A}, {"getskipoff", A}, {"clickskippage", D},
    {"setcursor", A}, {"abssetcursor", A}, {"clickvoice", D}, {"mousecursor", A},
    {"getcursorpos", A}, {"spclclk", A}, {"getpageup", A}, {"getinsert", A}, {"getzxc", A},
    {"getpage", A}, {"getcursor", A}, {"getfunction", A}, {"gettab", A}, {"getenter", A},
    {"escoutcursor", A},
    // buttons and selections
    {"btn", A}, {"btndef", A}, {"btnwait", A}, {"btnwait2", A}, {"btntime", A}, {"btntime2", A},
    {"btntimer", A}, {"getbtntimer", A}, {"textbtnwait", A}, {"selectbtnwait", A}, {"tbtnwait", A},
    {"spbtn", A}, {"spbtn2", A}, {"cellcheckspbtn", A}, {"existspbtn", A}, {"delbtn", A},
    {"exbtn", A}, {"exbtn_d", A}, {"cellcheckexbtn", A}, {"textexbtn", A}, {"btnarea", A},
    {"btndown", A}, {"maskbtn", A}, {"btncancel", A}, {"transbtn", A}, {"gettextbtnstr", A},
    {"erasetextbtn", A}, {"getmouseover", A}, {"btnnowindowerase", D}, {"select", A},
    {"selgosub", A}, {"selnum", A}, {"csel", A}, {"cselbtn", A}, {"cselgoto", A}, {"getcselnum", A},
    {"getcselstr", A}, {"selectcolor", D}, {"menuselectcolor", D}, {"selectvoice", D},
    {"menuselectvoice", D}, {"isdown", A},
    // lookback
    {"lookbackbutton", D}, {"lookbackcolor", D}, {"lookbacksp", D}, {"lookbackvoice", D},
    {"maxkaisoupage", D}, {"lookbackflush", A}, {"lookbackon", A}, {"lookbackoff", A},
    {"getlog", A}, {"getlogtext", A}, {"gettext", A}, {"checkpage", A}, {"logsp", A}, {"logsp2", A},
    {"logsph", A}, {"logsph2", A},
    // right-click menu and system calls
    {"rmenu", D}, {"roff", D}, {"menusetwindow", D}, {"rmode", A}, {"systemcall", A},
    {"rlookback", D},
    // image loading
    {"jpegmode", D}, {"transmode", D}, {"noloaderror", D},
    // sprites and screen composition
    {"bg", A}, {"ld", A}, {"cl", A}, {"lsp", A}, {"lsph", A}, {"csp", A}, {"vsp", A}, {"msp", A},
    {"amsp", A}, {"cell", A}, {"spstr", A}, {"allsphide", A}, {"allspresume", A}, {"humanz", D},
    {"humanpos", D}, {"humanorder", A}, {"tal", A}, {"spwait", A}, {"getspsize", A},
    {"getspmode", A}, {"spreload", A}, {"repaint", A}, {"underline", D}, {"bgalia", D},
    {"monocro", A}, {"nega", A}, {"ofscpy", A}, {"ofscopy", A}, {"bgcopy", A}, {"bgcpy", A},
    {"drawclear", A}, {"drawfill", A}, {"drawbg", A}, {"drawbg2", A}, {"drawsp", A}, {"drawsp2", A},
    {"drawsp3", A}, {"drawtext", A}, {"draw", A}, {"blt", A}, {"bar", A}, {"barclear", A},
    {"prnum", A}, {"prnumclear", A}, {"noteraseman", D}, {"print", A},
    // transition effects
    {"effect", D}, {"effectblank", D}, {"effectcut", D}, {"seteffectspeed", A},
    {"geteffectspeed", A}, {"quake", A}, {"quakex", A}, {"quakey", A}, {"yugami", A},
    {"flushout", A}, {"windoweffect", A}, {"panoramatest", A},
    // image utility commands
    {"getscreenshot", A}, {"savescreenshot", A}, {"savescreenshot2", A}, {"deletescreenshot", A},
    {"bw2a", A}, {"bw2a2", A}, {"bw2a3", A}, {"bmpcut", A}, {"chainbmp", A}, {"convgif", A},
    {"grptest", A}, {"font2bmp", A}, {"sp_rgb_gradation", A}, {"createdummy", D},
    // archives
    {"rov", D}, {"vm2", D}, {"vm3", D}, {"vmadir", D}, {"addvmadir", A}, {"arc", D},
    // sound and music
    {"wave", A}, {"waveloop", A}, {"wavestop", A}, {"dwave", A}, {"dwaveload", A}, {"dwaveplay", A},
    {"dwaveplayloop", A}, {"dwaveloop", A}, {"dwavestop", A}, {"mp3", A}, {"mp3loop", A},
    {"mp3save", A}, {"mp3stop", A}, {"mp3fadein", A}, {"mp3fadeout", A}, {"mp3vol", A},
    {"getmp3vol", A}, {"bgm", A}, {"bgmonce", A}, {"bgmsave", A}, {"bgmstop", A}, {"bgmfadein", A},
    {"bgmfadeout", A}, {"bgmvol", A}, {"getbgmvol", A}, {"loopbgm", A}, {"loopbgmstop", A},
    {"play", A}, {"playonce", A}, {"playstop", A}, {"stop", A}, {"chvol", A}, {"voicevol", A},
    {"sevol", A}, {"getvoicevol", A}, {"getsevol", A}, {"defvoicevol", D}, {"defsevol", D},
    {"defmp3vol", D}, {"defbgmvol", D}, {"bgmdownmode", A}, {"dsound", D}, {"soundpressplgin", D},
    {"cdfadeout", A}, {"getcdvol", A}, {"setcdvol", A}, {"setcdrestorevol", A},
    {"resetcdrestorevol", A}, {"restorecdvol", A}, {"voltest", A},
    // video
    {"mpegplay", A}, {"mpegplay2", A}, {"movie", A}, {"avi", A}, {"swf", A},
    // plug-ins
    {"exec_dll", A}, {"spi", D}, {"layermessage", A}, {"setlayer", D},
    // debug aids
    {"debuglog", A}, {"createdebugwindow", D},
};
}  // namespace

// The span gets its length from the array, so adding a row needs no count to change, and the
// static array outlives every caller.
std::span<const CommandName> builtinCommandNames() { return kNames; }

}  // namespace vm

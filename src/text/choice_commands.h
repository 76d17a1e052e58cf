// The command bodies of buttons, selections and the lookback.
#pragma once

namespace vm {

// A forward declaration is enough, since every command takes the Engine by reference.
struct Engine;

// Every command has this same signature, taking only the Engine, so its arguments come from engine
// state such as the script reader.
void cmd_btndef(Engine& e);
void cmd_btn(Engine& e);
void cmd_spbtn(Engine& e);
void cmd_spbtn2(Engine& e);
void cmd_cellcheckspbtn(Engine& e);
void cmd_exbtn(Engine& e);
void cmd_cellcheckexbtn(Engine& e);
void cmd_exbtn_d(Engine& e);
void cmd_textexbtn(Engine& e);
void cmd_cselbtn(Engine& e);
void cmd_delbtn(Engine& e);
void cmd_btncancel(Engine& e);
void cmd_btndown(Engine& e);
void cmd_transbtn(Engine& e);
void cmd_maskbtn(Engine& e);
void cmd_btnarea(Engine& e);
void cmd_btnnowindowerase(Engine& e);
void cmd_getmouseover(Engine& e);
void cmd_btntime(Engine& e);
void cmd_btntime2(Engine& e);
void cmd_escoutcursor(Engine& e);
void cmd_getcursor(Engine& e);
void cmd_getenter(Engine& e);
void cmd_gettab(Engine& e);
void cmd_getfunction(Engine& e);
void cmd_getpage(Engine& e);
void cmd_getpageup(Engine& e);
void cmd_getinsert(Engine& e);
void cmd_getzxc(Engine& e);
void cmd_getskipoff(Engine& e);
void cmd_spclclk(Engine& e);
void cmd_btnwait(Engine& e);
void cmd_btnwait2(Engine& e);
void cmd_textbtnwait(Engine& e);
void cmd_tbtnwait(Engine& e);
void cmd_getbtntimer(Engine& e);
void cmd_isdown(Engine& e);
void cmd_gettextbtnstr(Engine& e);
void cmd_erasetextbtn(Engine& e);
void cmd_select(Engine& e);
void cmd_selgosub(Engine& e);
void cmd_selnum(Engine& e);
void cmd_csel(Engine& e);
void cmd_cselgoto(Engine& e);
void cmd_getcselnum(Engine& e);
void cmd_getcselstr(Engine& e);
void cmd_selectcolor(Engine& e);
void cmd_selectvoice(Engine& e);
void cmd_lookbackon(Engine& e);
void cmd_lookbackoff(Engine& e);
void cmd_lookbackflush(Engine& e);
void cmd_maxkaisoupage(Engine& e);
void cmd_lookbackcolor(Engine& e);
void cmd_lookbackbutton(Engine& e);
void cmd_lookbacksp(Engine& e);
void cmd_lookbackvoice(Engine& e);
void cmd_getlog(Engine& e);
void cmd_getlogtext(Engine& e);
void cmd_gettext(Engine& e);
void cmd_checkpage(Engine& e);
void cmd_logsp(Engine& e);
void cmd_logsph(Engine& e);
void cmd_logsp2(Engine& e);
void cmd_logsph2(Engine& e);

}  // namespace vm

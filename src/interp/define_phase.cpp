// The define phase and the general game settings.
#include <string>

#include "engine.h"
#include "interp/command_args.h"
#include "interp/script_commands.h"
#include "platform/common/sjis_literal.h"
#include "shell/shell.h"

namespace vm {

namespace {

// Raises a script error when the table already holds kMaxAliases entries or already has this name.
// Both callers run it before reading the value, so an error stops the command without parsing the
// rest of the line.
template <class Alias>
void checkNewAlias(Engine& e, const AliasTable<Alias>& table, const std::string& name, const char* fullMessage,
                   const char* kindWord) {
    if (table.size() >= static_cast<size_t>(InterpState::kMaxAliases)) e.scriptError(sj("エラー"), sj(fullMessage));
    // The message joins the kind word, the alias name and the fixed text.
    if (table.find(name)) e.scriptError(sj("エラー"), sj(kindWord) + name + sj("が二重定義されています。"));
}

}  // namespace

void cmd_game(Engine& e) { e.interp.gameFlag = true; }

void cmd_caption(Engine& e) { setWindowTitle(e, e.reader.strExpr()); }

void cmd_numalias(Engine& e) {
    std::string name = e.reader.identifier();
    checkNewAlias(e, e.interp.numAliases, name, "数字エイリアスが多すぎます。", "数字エイリアス");
    // The alias is added only after the value is read, so the value's expression cannot refer to
    // this alias's own name.
    int32_t value = nextInt(e);  // may use the aliases defined so far
    e.interp.numAliases.add({std::move(name), value});
}

void cmd_stralias(Engine& e) {
    std::string name = e.reader.identifier();
    checkNewAlias(e, e.interp.strAliases, name, "文字列エイリアスが多すぎます。", "文字列エイリアス");
    std::string text = nextStr(e);
    e.interp.strAliases.add({std::move(name), std::move(text)});
}

void cmd_globalon(Engine& e) { e.interp.globalOn = true; }

void cmd_versionstr(Engine& e) {
    std::string first = e.reader.strExpr();
    // The first text sits in a local until the second is read, so a script error raised while
    // reading the second argument leaves versionText1 unchanged.
    e.interp.versionText2 = nextStr(e);
    e.interp.versionText1 = std::move(first);
}

// Each of these commands only sets its flag to true, and nothing in this file clears one again.
void cmd_mode_ext(Engine& e) { e.interp.modeAuto = true; }
void cmd_mode_ferun(Engine& e) { e.interp.modeFerun = true; }
void cmd_mode_lito(Engine& e) { e.interp.modeLito = true; }
void cmd_usewheel(Engine& e) { e.interp.useWheel = true; }
void cmd_useescspc(Engine& e) { e.interp.useEscSpc = true; }
void cmd_ctrlalt(Engine& e) { e.interp.ctrlAlt = true; }
void cmd_nodv(Engine& e) { e.interp.noDv = true; }
void cmd_mode_wave_demo(Engine& e) { e.interp.modeWaveDemo = true; }

}  // namespace vm

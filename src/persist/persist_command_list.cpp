// Commands of the persist subsystem: save slots and settings, logs.
#include <filesystem>

#include "engine.h"
#include "persist/persist.h"
#include "persist/persist_files.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

// Reads a numeric variable and a slot. Stores 1 when saveFileName(slot) is found in the fallback
// or primary save folder, else 0.
void cmd_savefileexist(Engine& e) {
    const int var = e.reader.intVarTarget(sj("エラー"), sj("savefileexistの第一引数は数字変数です。"));
    e.reader.expectComma();
    const int slot = e.reader.intExpr();
    e.vars.setInt(var, findPersistFile(e, saveFileName(slot)) ? 1 : 0);
}

void cmd_getsavestr(Engine& e) {
    const int var = e.reader.strVarTarget(sj("構文エラー"), sj("getsavestrの第一引数は文字変数です。"));
    e.reader.expectComma();
    const int slot = e.reader.intExpr();
    // resultInt reports failure (1) apart from the text, since an empty slot text is also possible
    // for a file that exists.
    e.interp.resultInt = 0;
    std::optional<std::string> bytes = readPersistFile(e, saveFileName(slot), kMaxSaveBytes);
    if (!bytes) e.interp.resultInt = 1;
    e.vars.setStr(var, bytes ? slotTextOf(*bytes) : std::string());
}

// The variables of `savetime`: '%' and an integer expression.
int timeVariable(Engine& e, const char* command, int argument) {
    // The word for arguments two to six in the error message, picked by argument - 2.
    static const char* const kOrdinals[] = {"二", "三", "四", "五", "六"};
    e.reader.expectComma();
    if (e.reader.skipBlanks() != '%')
        e.scriptError(sj("構文エラー"), std::string(command) + sj("の第") + sj(kOrdinals[argument - 2]) +
                                           sj("引数は数字変数です。"));
    e.reader.advance();
    return e.reader.checkedVarNumber(e.reader.intExpr());
}

void saveTime(Engine& e, const char* command, bool withYear) {
    // All variable arguments are read before the file is looked up, so the script is consumed the
    // same way whether or not the save exists.
    const int slot = e.reader.intExpr();
    int vars[5] = {};
    const int count = withYear ? 5 : 4;
    for (int i = 0; i < count; ++i) vars[i] = timeVariable(e, command, i + 2);
    const std::optional<LocalTime> t = persistFileTime(e, saveFileName(slot));
    if (!t) {
        // A missing file sets only the first variable to 0, and the others keep their values.
        e.vars.setInt(vars[0], 0);
        return;
    }
    // Month, day, hour and minute, with the year only in the five-variable form.
    const int values[5] = {t->month, t->day, t->hour, t->minute, t->year};
    for (int i = 0; i < count; ++i) e.vars.setInt(vars[i], values[i]);
}

void cmd_savetime(Engine& e) { saveTime(e, "savedate", false); }
void cmd_savetime2(Engine& e) { saveTime(e, "savedate2", true); }

void cmd_saveon(Engine& e) { e.text.display.savePointPending = true; }
void cmd_saveoff(Engine& e) { e.text.display.savePointPending = false; }

void cmd_savedir(Engine& e) {
    std::string folder = e.reader.strExpr();
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    e.persist.saveFolder = std::move(folder);
}

void cmd_savenumber(Engine& e) { e.persist.slotCount = e.reader.intExpr(); }

// Three comma-separated strings in order: save title, load title, slot word.
void cmd_savename(Engine& e) {
    PersistState& p = e.persist;
    p.saveTitle = e.reader.strExpr();
    e.reader.expectComma();
    p.loadTitle = e.reader.strExpr();
    e.reader.expectComma();
    p.slotWord = e.reader.strExpr();
}

void cmd_errorsave(Engine& e) { e.persist.errorSave = true; }
void cmd_filelog(Engine& e) { e.persist.fileLogEnabled = true; }
void cmd_labellog(Engine& e) { e.persist.labelLogEnabled = true; }

// Sets 1 when a file or folder with that exact name exists. An error from the check counts as
// absent.
void cmd_chkdbg(Engine& e) {
    const int var = e.reader.intVarTarget(sj("構文エラー"), sj("chkdbgの第一引数は数字変数です。"));
    std::error_code ec;
    // Exactly this name in the game folder: no case folding here.
    e.vars.setInt(var, std::filesystem::exists(e.gameDir + "/48213705", ec) ? 1 : 0);
}

// Entries marked Phase::DefineOnly are the ones --list-commands shows as define.
const CommandSpec kCommands[] = {
    {"savefileexist", cmd_savefileexist}, {"getsavestr", cmd_getsavestr}, {"savetime", cmd_savetime},
    {"savetime2", cmd_savetime2}, {"saveon", cmd_saveon},           {"saveoff", cmd_saveoff},
    {"savedir", cmd_savedir, Phase::DefineOnly},     {"savenumber", cmd_savenumber, Phase::DefineOnly},   {"savename", cmd_savename, Phase::DefineOnly},
    {"errorsave", cmd_errorsave, Phase::DefineOnly}, {"filelog", cmd_filelog, Phase::DefineOnly},         {"labellog", cmd_labellog, Phase::DefineOnly},
    {"chkdbg", cmd_chkdbg, Phase::DefineOnly},
};

}  // namespace

// kCommands has static storage, so the span stays valid for the whole run.
std::span<const CommandSpec> persistCommands() { return kCommands; }

}  // namespace vm

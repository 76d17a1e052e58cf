// Commands on the files of the game folder and on the label table.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine.h"
#include "platform/common/ascii.h"
#include "interp/command_args.h"
#include "interp/game_files.h"
#include "interp/script_commands.h"
#include "platform/common/game_path.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

constexpr size_t kMaxReadFile = 64u << 20;

}  // namespace

// Empties the file or creates it; a file that cannot be made is left alone.
void cmd_filecreate(Engine& e) {
    std::string path = gamePathForWrite(e.gameDir, e.reader.strExpr());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
}

void cmd_fileremove(Engine& e) {
    std::optional<std::string> path = findGameFile(e.gameDir, e.reader.strExpr());
    std::error_code ec;
    if (path && !std::filesystem::is_directory(*path, ec)) std::filesystem::remove(*path, ec);
}

void cmd_fileexist(Engine& e) {
    int n = e.reader.intVarTarget(sj("エラー"), sj("fileexistの第一引数は数字変数です。"));
    e.vars.setInt(n, gameFileFound(e, nextStr(e)) ? 1 : 0);
}

void cmd_labelexist(Engine& e) {
    int n = e.reader.intVarTarget(sj("エラー"), sj("labelexistの第一引数は数字変数です。"));
    e.reader.expectComma();
    e.vars.setInt(n, findLabel(e.script, lowerAsciiBytes(e.reader.label())) >= 0 ? 1 : 0);
}

// The text ends at the first NUL byte; a missing file leaves the variable.
void cmd_readfile(Engine& e) {
    int n = strVarArg(e, "readfileの第一引数は文字変数です。");
    std::optional<std::string> bytes = readGameFile(e, nextStr(e), kMaxReadFile);
    if (!bytes) return;
    bytes->resize(std::min(bytes->size(), bytes->find('\0')));
    e.vars.setStr(n, std::move(*bytes));
}

}  // namespace vm

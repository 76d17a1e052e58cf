// The CSV commands: one file at a time, plain or scrambled, read field by
// field or written value by value.
#include <string>

#include "engine.h"
#include "interp/command_args.h"
#include "interp/csv_file.h"
#include "interp/game_files.h"
#include "interp/script_commands.h"
#include "platform/common/game_path.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

[[noreturn]] void notOpen(Engine& e) { e.scriptError(sj("エラー"), sj("csvファイルを開いていません。")); }

// One `csvwrite` value as text: numbers by their first byte or a numeric
// alias, texts by a quote, '$' or a string alias.
std::string csvValueText(Engine& e) {
    Reader& r = e.reader;
    unsigned char c = r.skipBlanks();
    if (c == '%' || c == '+' || c == '-' || (c >= '0' && c <= '9')) return std::to_string(r.intExpr());
    if (c == '"' || c == '$') return r.strExpr();
    ScriptPos start = r.pos;
    std::string name = r.identifier();
    r.pos = start;
    if (e.interp.numAliases.find(name)) return std::to_string(r.intExpr());
    if (e.interp.strAliases.find(name)) return r.strExpr();
    e.scriptError(sj("エラー"), sj("csvwriteの指定が間違っています。"));
}

}  // namespace

void cmd_csvopen(Engine& e) {
    Reader& r = e.reader;
    InterpState& in = e.interp;
    std::string name = r.strExpr();
    std::string mode = nextStr(e);
    if (in.csv) e.scriptError(sj("エラー"), sj("CSVファイルを二つ同時に開こうとしました。"));
    if (mode == "r" || mode == "rc" || mode == "w" || mode == "wc") {
        in.csvWriteMode = mode[0] == 'w';
        in.csvScrambled = mode.size() == 2;
    }
    if (in.csvWriteMode) {
        in.csv = CsvFile::forWriting(gamePathForWrite(e.gameDir, name), in.csvScrambled);
    } else if (std::optional<std::string> bytes = readGameFile(e, name, CsvFile::kMaxReadBytes)) {
        in.csv = CsvFile::forReading(std::move(*bytes), in.csvScrambled);
    }
    if (!in.csv) e.scriptError(sj("エラー"), sj("csvファイルが開けません。"));
}

void cmd_csvread(Engine& e) {
    CsvFile* csv = e.interp.csv.get();
    if (!csv) notOpen(e);
    e.interp.resultInt = 0;
    storeFieldsInTargets(e, "csvreadの指定が間違っています。", [&](bool numeric) { return csv->readField(numeric); });
    e.vars.applyLimits();
}

// No line end is written: rows are the script's business.
void cmd_csvwrite(Engine& e) {
    Reader& r = e.reader;
    CsvFile* csv = e.interp.csv.get();
    if (!csv) notOpen(e);
    csv->write(csvValueText(e));
    while (r.commaFollows()) {
        r.expectComma();
        csv->write(",");
        csv->write(csvValueText(e));
    }
}

// Without an open file there is nothing left to read.
void cmd_csveof(Engine& e) {
    int n = intVarArg(e, "csveofの第一引数は数字変数です。");
    CsvFile* csv = e.interp.csv.get();
    storeIntWithLimits(e, n, !csv || csv->atEnd() ? 1 : 0);
}

void cmd_csvclose(Engine& e) { e.interp.csv.reset(); }

}  // namespace vm

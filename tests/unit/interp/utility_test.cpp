/*
 * Runs whole games through play and playOn to check the utility commands: CSV files, loose and
 * archived files, ini and registry-file lookup, the clock, message boxes, result values, external
 * programs, diagnostics and the define phase. Tests build a fresh folder, run a script body, and
 * then read back variables, the failure text or the fake platform's records. gameWith writes the
 * given files into a fresh folder. playOn lets a test prepare a FakePlatform, with queued answers
 * or a set clock, before the engine is built on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "../resource/archive_fixture.h"
#include "game_script.h"
#include "interp/main_loop.h"
#include "shell/shell.h"
#include "test_support.h"

namespace vm::test {
namespace {

// A game folder with the given files (UTF-8 names, bytes as given).
std::string gameWith(const std::string& name, std::initializer_list<std::pair<std::string, std::string>> files) {
    std::string dir = freshDir(name);
    for (const auto& [file, bytes] : files) writeFile(dir + "/" + file, bytes);
    return dir;
}

std::string scrambled(std::string bytes) {
    // XORs every byte with 0x5A, the transform the 'c' CSV modes are expected to apply; applying
    // it twice restores the bytes.
    for (char& c : bytes) c = static_cast<char>(c ^ 0x5A);
    return bytes;
}

TEST(Csv, ReadsFieldsAndReportsTheEnd) {
    // The script opens DATA.csv while the file is data.csv, so the name must match regardless of
    // case.
    std::string dir = gameWith("csv_read", {{"data.csv", "abc,12\r\n"}});
    // The first read takes both fields of the only row. The second read finds no data, so $4 and
    // %5 get empty and 0 and the end flag is set. csveof still gives 1 after csvclose.
    ScriptRun run = play(
        "csvopen \"DATA.csv\",\"r\":csvread $1,%2:csveof %3\n"
        "csvread $4,%5:csveof %6:csvclose:csveof %7",
        "", dir);
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(strVar(run, 1), "abc");
    EXPECT_EQ(intVar(run, 2), 12);
    EXPECT_EQ(intVar(run, 3), 0);  // the end is known only once a read meets it
    EXPECT_EQ(strVar(run, 4), "");
    EXPECT_EQ(intVar(run, 5), 0);
    EXPECT_EQ(intVar(run, 6), 1);
    EXPECT_EQ(intVar(run, 7), 1);
}

TEST(Csv, WritesValuesAndReplacesTheFileAtClose) {
    std::string dir = gameWith("csv_write", {{"out.csv", "old"}});
    // Consecutive csvwrite calls add their fields with no line break between them, which is why 2
    // and 3 join into "23". Aliases in the arguments are resolved, so num gives 5 and str gives
    // "s".
    ScriptRun run = play(
        "mov $1,\"t\"\n"
        "csvopen \"out.csv\",\"w\":csvwrite 1,2:csvwrite 3\n"
        "readfile $9,\"out.csv\"\n"
        "csvwrite \"a\"+$1,num,str,-4:csvclose",
        "numalias num,5\nstralias str,\"s\"\n", dir);
    EXPECT_EQ(failure(run), "");
    // readfile in the middle of writing still sees "old", so writes go elsewhere until csvclose
    // replaces the file.
    EXPECT_EQ(strVar(run, 9), "old");
    EXPECT_EQ(readFile(dir + "/out.csv"), "1,23at,5,s,-4");
    // Close must also leave no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.csv.velmora-tmp"));
}

TEST(Csv, ScramblesBothWaysAndKeepsTheModeForUnknownModes) {
    std::string dir = freshDir("csv_scrambled");
    // "wc" and "rc" scramble each byte on write and unscramble on read. The unknown mode "x" keeps
    // the previous mode, so $3 still reads the scrambled file correctly.
    ScriptRun run = play(
        "csvopen \"s.csv\",\"wc\":csvwrite \"漢字\",0-5:csvclose\n"
        "csvopen \"s.csv\",\"rc\":csvread $1,%2:csvclose\n"
        "csvopen \"s.csv\",\"x\":csvread $3:csvclose",
        "", dir);
    EXPECT_EQ(failure(run), "");
    // The stored bytes are the Shift-JIS text, scrambled.
    EXPECT_EQ(readFile(dir + "/s.csv"), scrambled(utf8ToSjis("漢字,-5")));
    EXPECT_EQ(strVar(run, 1), "漢字");
    EXPECT_EQ(intVar(run, 2), -5);
    EXPECT_EQ(strVar(run, 3), "漢字");
}

TEST(Csv, RestartCommitsAnOpenFile) {
    std::string dir = freshDir("csv_restart");
    // On the first pass %300 becomes 1, and the file is opened and written before reset restarts
    // the game. %300 keeps its value across the reset, so the second pass skips the write and
    // reads what the restart committed.
    ScriptRun run = play(
        "inc %300\n"
        "if %300 == 1 csvopen \"r.csv\",\"w\":csvwrite 7:reset\n"
        "readfile $1,\"r.csv\"",
        "", dir);
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(strVar(run, 1), "7");
}

TEST(Csv, ReportsMisuse) {
    // Opening a second file, a missing file or folder, reading or writing with nothing open, and
    // wrong argument kinds all fail. Closing and asking csveof with nothing open is not an error.
    std::string dir = gameWith("csv_errors", {{"a.csv", "1"}});
    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {"csvopen \"a.csv\",\"r\":csvopen \"a.csv\",\"r\"", "エラー | CSVファイルを二つ同時に開こうとしました。"},
        {"csvopen \"none.csv\",\"r\"", "エラー | csvファイルが開けません。"},
        {"csvopen \"no/such/dir.csv\",\"w\"", "エラー | csvファイルが開けません。"},
        {"csvread $1", "エラー | csvファイルを開いていません。"},
        {"csvwrite 1", "エラー | csvファイルを開いていません。"},
        {"csvopen \"a.csv\",\"r\":csvread ?1", "エラー | csvreadの指定が間違っています。"},
        {"csvopen \"w.csv\",\"w\":csvwrite nothing", "エラー | csvwriteの指定が間違っています。"},
        {"csveof $1", "構文エラー | csveofの第一引数は数字変数です。"},
        {"csvclose:csveof %1", ""},
    };
    // Every case runs as a new game in the same folder, so no state carries between cases.
    for (const Case& c : cases) EXPECT_EQ(failure(play(c.body, "", dir)), c.error) << c.body;
}

// With archives on, a file that is not loose is taken from the archives.
TEST(Files, ComeFromTheArchivesWhenSwitchedOn) {
    std::string dir = freshDir("archived_files");
    // The archive holds an LZSS-packed CSV and a text file, both stored under backslash names.
    writeArchive(dir + "/arc.rov", {{"data\\rows.csv", "abc,12\n", PackMethod::Lzss}, {"note.txt", "archived"}});
    const std::string body =
        "fileexist %1,\"data\\rows.csv\":readfile $2,\"NOTE.TXT\"\n"
        "csvopen \"data/rows.csv\",\"r\":csvread $3,%4:csvclose";
    // The rov define command switches archive lookup on. Names are then found regardless of case
    // and slash direction: NOTE.TXT finds note.txt, and data/rows.csv finds data\rows.csv.
    ScriptRun run = play(body, "rov\n", dir);
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 1), 1);
    EXPECT_EQ(strVar(run, 2), "archived");
    EXPECT_EQ(strVar(run, 3), "abc");
    EXPECT_EQ(intVar(run, 4), 12);

    // Without rov, nothing loose is named note.txt, so fileexist gives 0 and readfile leaves $2
    // empty.
    run = play("fileexist %1,\"note.txt\":readfile $2,\"note.txt\"", "", dir);
    EXPECT_EQ(intVar(run, 1), 0);
    EXPECT_EQ(strVar(run, 2), "");
}

// Section and key names match ignoring case and surrounding blanks, and values lose their outer
// blanks unless quoted. The first [main] section wins over the later duplicate, and values are cut
// to 255 bytes. A missing file, section or key gives an empty string.
TEST(Profiles, ReadsIniEntriesAsTheProfileLookupDoes) {
    std::string dir = gameWith("getini", {{"cfg.ini",
                                           "; comment\r\n[ Main ]\r\n Name = Velmora \r\nQuoted=\"  spaced  \"\r\n"
                                           "empty=\r\n[main]\r\nname=second\r\n[Long]\r\nv=" +
                                               std::string(300, 'x') + "\r\n"}});
    struct Case {
        const char* args;
        std::string value;
    } cases[] = {
        {"\"CFG.INI\",\"main\",\"NAME\"", "Velmora"},
        {"\"cfg.ini\",\" Main \",\"quoted\"", "  spaced  "},
        {"\"cfg.ini\",\"main\",\"empty\"", ""},
        {"\"cfg.ini\",\"main\",\"missing\"", ""},
        {"\"cfg.ini\",\"nowhere\",\"name\"", ""},
        {"\"none.ini\",\"main\",\"name\"", ""},
        {"\"cfg.ini\",\"long\",\"v\"", std::string(255, 'x')},
    };
    for (const Case& c : cases) {
        // $1 is set first, so the empty-result cases prove that getini overwrote it.
        ScriptRun run = play(std::string("mov $1,\"before\":getini $1,") + c.args, "", dir);
        EXPECT_EQ(failure(run), "") << c.args;
        EXPECT_EQ(strVar(run, 1), c.value) << c.args;
    }
    EXPECT_EQ(failure(play("getini %1,\"a\",\"b\",\"c\"")), "構文エラー | getiniの第一引数は文字変数です。");
}

TEST(Profiles, ReadsOurRegistryFile) {
    std::string config = freshDir("registry_config");
    // getreg reads a registry.ini under XDG_CONFIG_HOME, so the test points that variable at a
    // fresh folder for the duration.
    writeFile(config + "/velmora/registry.ini",
              "[Software\\Maker\\Game]\nPath=C:\\Games\\x\n@=default\n"
              "[HKEY_CURRENT_USER\\Software\\Other]\n名前=値\n");
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    std::string savedValue = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    struct Case {
        const char* args;
        const char* value;
    } cases[] = {
        {"\"software\\maker\\game\",\"PATH\"", "C:\\Games\\x"},
        {"\"Software\\Maker\\Game\\\",\"\"", "default"},
        {"\"Software/Other\",\"名前\"", "値"},
        {"\"Software\\Missing\",\"path\"", ""},
        {"\"Software\\Maker\\Game\",\"missing\"", ""},
    };
    for (const Case& c : cases) {
        ScriptRun run = play(std::string("mov $1,\"before\":getreg $1,") + c.args);
        EXPECT_EQ(failure(run), "") << c.args;
        EXPECT_EQ(strVar(run, 1), c.value) << c.args;
    }
    EXPECT_EQ(failure(play("getreg %1,\"a\",\"b\"")), "構文エラー | getregの第一引数は文字変数です。");
    // The checks use EXPECT rather than ASSERT, so the restore is reached even when a case fails;
    // a variable that was not set before is removed again.
    if (saved) {
        ::setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

TEST(Files, CreateRemoveTestAndRead) {
    std::string dir = gameWith("files", {{"Data.bin", std::string("ab\0cd", 5)}});
    // Names match regardless of case, and removing a file that is already gone is not an error.
    // readfile stops at the NUL byte, so "ab\0cd" reads as "ab", and a missing file leaves the
    // target at "kept". labelexist takes a bare label, a quoted label or a string variable, and
    // matches case-insensitively.
    ScriptRun run = play(
        "filecreate \"new.txt\":fileexist %1,\"NEW.TXT\"\n"
        "fileremove \"New.txt\":fileexist %2,\"new.txt\":fileremove \"new.txt\"\n"
        "readfile $3,\"data.bin\":mov $4,\"kept\":readfile $4,\"none.bin\"\n"
        "labelexist %5,*start:labelexist %6,\"*nowhere\":mov $8,\"*START\":labelexist %7,$8",
        "", dir);
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 1), 1);
    EXPECT_EQ(intVar(run, 2), 0);
    EXPECT_EQ(strVar(run, 3), "ab");
    EXPECT_EQ(strVar(run, 4), "kept");
    EXPECT_EQ(intVar(run, 5), 1);
    EXPECT_EQ(intVar(run, 6), 0);
    EXPECT_EQ(intVar(run, 7), 1);

    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {"fileexist $1,\"a\"", "エラー | fileexistの第一引数は数字変数です。"},
        {"labelexist $1,*start", "エラー | labelexistの第一引数は数字変数です。"},
        {"readfile %1,\"a\"", "構文エラー | readfileの第一引数は文字変数です。"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(play(c.body)), c.error) << c.body;
}

// Runs `body` as a whole game on `platform`, set up by the test.
ScriptRun playOn(std::unique_ptr<FakePlatform> platform, const std::string& body) {
    ScriptRun run;
    // The platform is stored in the run before the engine is built on it, so it lives as long as
    // the engine does.
    run.platform = std::move(platform);
    std::string dir = freshDir("play_on");
    writeFile(dir + "/0.txt", utf8ToSjis("*define\ngame\n*start\n" + body + "\nend\n"));
    run.engine = std::make_unique<Engine>(*run.platform, dir);
    // runGame's return value becomes the run's exit code, which the tests compare.
    run.exitCode = runGame(*run.engine);
    return run;
}

// Runs `body` with the message-box answers queued first.
ScriptRun playWithAnswers(const std::string& body, std::initializer_list<MsgAnswer> answers) {
    auto platform = std::make_unique<FakePlatform>();
    // The queued answers are given to the message boxes in order, one per box.
    platform->answers.assign(answers);
    return playOn(std::move(platform), body);
}

TEST(Clock, GivesThePlatformsDateAndTime) {
    auto platform = std::make_unique<FakePlatform>();
    platform->wall = WallClock{2026, 12, 13, 3, 4, 5};
    ScriptRun run = playOn(std::move(platform), "date %1,%2,%3:time %4,%5,%6");
    EXPECT_EQ(run.exitCode, 0);
    // date stores the year as its last two digits; month, day and time come through unchanged.
    const int expected[] = {26, 12, 13, 3, 4, 5};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(intVar(run, n), expected[n - 1]) << n;
    EXPECT_EQ(failure(play("date %1,$2,%3")), "構文エラー | dateの第ニ引数は数字変数です。");
    EXPECT_EQ(failure(play("time $1,%2,%3")), "構文エラー | timeの第一引数は数字変数です。");
}

TEST(MessageBoxes, StoreTheAnswer) {
    // Yes and Ok store 1, while No and Cancel store 0. The platform records each box as "caption |
    // text", which is why the first box reads 確認 | 本当？.
    ScriptRun run = playWithAnswers(
        "yesnobox %1,\"本当？\",\"確認\":yesnobox %2,\"q\",\"c\"\n"
        "okcancelbox %3,\"q\",\"c\":okcancelbox %4,\"q\",\"c\"",
        {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Cancel});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(intVar(run, 1), 1);
    EXPECT_EQ(intVar(run, 2), 0);
    EXPECT_EQ(intVar(run, 3), 1);
    EXPECT_EQ(intVar(run, 4), 0);
    EXPECT_EQ(run.platform->boxes.front(), "確認 | 本当？");
    EXPECT_EQ(failure(play("yesnobox $1,\"q\",\"c\"")), "構文エラー | yesnoboxの引数は数字変数です。");
    EXPECT_EQ(failure(play("okcancelbox $1,\"q\",\"c\"")), "構文エラー | okcancelboxの引数は数字変数です。");
}

TEST(ResultValue, GoesToAnyKindOfTarget) {
    // getret puts resultInt into numeric variables and array elements, and resultStr into string
    // variables.
    ScriptRun run = makeEngine("getret %1:getret $2:getret ?3[1]:end\n");
    Engine& e = *run.engine;
    e.interp.resultInt = 42;
    e.interp.resultStr = "r";
    e.vars.declareArray(3, {2});
    // runMainLoop is called directly on state set beforehand, and its end command leaves by
    // throwing ProgramExit.
    EXPECT_THROW(runMainLoop(e, false), ProgramExit);
    EXPECT_EQ(e.vars.getInt(1), 42);
    EXPECT_EQ(e.vars.getStr(2), "r");
    EXPECT_EQ(e.vars.findArray(3)->elements[1], 42);
    EXPECT_EQ(failure(play("getret 1")), "構文エラー | getretの第一引数は数字／文字変数／配列です。");
}

TEST(OtherPrograms, RunAndWaitOrHandTheDesktopWhatToOpen) {
    std::string dir = freshDir("winexec");
    // A second argument of 1 waits for the shell command, so out.txt exists when readfile runs.
    // shell hands the text to the platform, which logs it and records it as opened.
    ScriptRun run = play(
        "winexec \"sleep 0.05; printf 'hi' > out.txt\",1\n"
        "readfile $1,\"out.txt\"\n"
        "winexec \"true\",0\n"
        "shell \"http://example.invalid/\"",
        "", dir);
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(strVar(run, 1), "hi");
    EXPECT_NE(std::find(run.platform->lines.begin(), run.platform->lines.end(), "shell: http://example.invalid/"),
              run.platform->lines.end());
    EXPECT_EQ(run.platform->opened, std::vector<std::string>{"http://example.invalid/"});
}

TEST(OtherPrograms, AWaitedProgramCanLetTheScriptGoOnOrEndTheEngine) {
    // The waited program signals the engine's process ID, taken from VELMORA_PID. SIGUSR1 lets the
    // script go on to mov. SIGUSR2 ends the engine with exit code 0 before mov runs, so %1 stays
    // 0.
    ScriptRun goOn = play("winexec \"kill -USR1 $VELMORA_PID; sleep 1\",1\nmov %1,7");
    EXPECT_EQ(failure(goOn), "");
    EXPECT_EQ(goOn.engine->vars.getInt(1), 7);

    ScriptRun close = play("winexec \"kill -USR2 $VELMORA_PID; sleep 1\",1\nmov %1,7");
    EXPECT_EQ(close.exitCode, 0);
    EXPECT_EQ(close.engine->vars.getInt(1), 0);
}

TEST(Diagnostics, TestfuncEndsTheRunWithTheCounters) {
    // testfunc stops the run with exit code 1 and shows counters as the caption and message; all
    // of them are 0 in a fresh game.
    ScriptRun run = play("testfunc");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(failure(run), "0 0 | 0 0");
}

TEST(DefinePhase, DefinesAliasesAndSettings) {
    // A numeric alias may use an earlier alias in its value (two is one+1). A numeric and a string
    // alias may share a name: two is 2 as a number and "2" as a string. The setting flags are
    // checked together, with mode_ext setting modeAuto.
    ScriptRun run = play("mov %1,two:mov $1,two+name",
                         "numalias one,1\nnumalias two,one+1\nstralias two,\"2\"\nstralias name,\"x\"\n"
                         "versionstr \"v\",\"credit\"\nglobalon\nmode_ext\nmode_ferun\nmode_lito\nusewheel\n"
                         "useescspc\nctrlalt\nnodv\nmode_wave_demo\n");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 1), 2);
    EXPECT_EQ(strVar(run, 1), "2x");
    const InterpState& in = run.engine->interp;
    EXPECT_EQ(in.versionText1 + "/" + in.versionText2, "v/credit");
    EXPECT_TRUE(in.globalOn && in.modeAuto && in.modeFerun && in.modeLito && in.useWheel && in.useEscSpc &&
                in.ctrlAlt && in.noDv && in.modeWaveDemo);

    std::string many;
    // The loop runs from 0 to kMaxAliases inclusive, one alias more than the limit, to trigger the
    // too-many error.
    for (int i = 0; i <= InterpState::kMaxAliases; ++i) many += "numalias a" + std::to_string(i) + "," + std::to_string(i) + "\n";
    struct Case {
        std::string define;
        const char* body;
        const char* error;
    } cases[] = {
        {"numalias One,1\nnumalias one,1\n", "end", "エラー | 数字エイリアスoneが二重定義されています。"},
        {"stralias s,\"a\"\nstralias S,\"b\"\n", "end", "エラー | 文字列エイリアスsが二重定義されています。"},
        {many, "end", "エラー | 数字エイリアスが多すぎます。"},
        {"", "numalias x,1", "構文エラー | 不正な命令\"numalias\"です。"},
        {"", "mode_ext", "構文エラー | 不正な命令\"mode_ext\"です。"},
    };
    // Alias names clash regardless of case, and define-only commands in the body are unknown
    // commands. Only 40 characters of the define text are shown on failure because the many-alias
    // text is long.
    for (const Case& c : cases) EXPECT_EQ(failure(play(c.body, c.define)), c.error) << c.define.substr(0, 40);
}

}  // namespace
}  // namespace vm::test

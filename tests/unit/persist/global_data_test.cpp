// Global variables, read marks and logs across runs, and where they go when
// the game folder cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "shell/environment.h"
#include "shell/shell.h"
#include "persist_fixture.h"
#include "test_support.h"

namespace vm::test {

TEST(GlobalData, SecondRunFindsGlobalsReadMarksAndLogsOfTheFirst) {
    const std::string dir = gameWithPicture("tworuns");
    const std::string define = "globalon\nfilelog\nlabellog\nkidokuskip\n";
    const std::string body = "if %300 == 0 goto *firstrun\n"
                             "if fchk \"RED.BMP\" mov %310,1\n"
                             "if lchk *seen mov %311,1\n"
                             "end\n"
                             "*firstrun\n"
                             "bg \"red.bmp\",1:mov %300,42:mov $301,\"keep\":goto *seen\n"
                             "*seen\nend\n";
    ASSERT_EQ(runGameIn(dir, define, body).exitCode, 0);

    ScriptRun second = runGameIn(dir, define, body);
    ASSERT_EQ(second.exitCode, 0) << second.errorMessage;
    const Engine& e = *second.engine;
    EXPECT_EQ(e.vars.getInt(310), 1);
    EXPECT_EQ(e.vars.getInt(311), 1);
    EXPECT_EQ(e.vars.getInt(300), 42);
    EXPECT_EQ(e.vars.getStr(301), "keep");
    // Marked by the first run only: the second never went past "end".
    const std::string_view image(e.script.data(), static_cast<size_t>(e.script.length()));
    const ScriptPos firstRunOnly = static_cast<ScriptPos>(image.find("bg \"red"));
    const ScriptPos secondRunOnly = static_cast<ScriptPos>(image.find("if fchk"));
    EXPECT_TRUE(e.text.waits.readMarks.isRead(firstRunOnly));
    EXPECT_TRUE(e.text.waits.readMarks.isRead(secondRunOnly));
    EXPECT_FALSE(e.text.waits.readMarks.isRead(firstRunOnly + 1));
}

TEST(GlobalData, WithoutGlobalonGlobalsAreReadButNotWritten) {
    const std::string dir = freshDir("noglobalon");
    ASSERT_EQ(runGameIn(dir, "globalon\n", "mov %250,7\nend\n").exitCode, 0);
    const std::string stored = readFile(dir + "/gloval.sav");
    // Border 200: 3896 records, each here an int and an empty string.
    EXPECT_EQ(stored.size(), 3896u * 5);
    ScriptRun run = runGameIn(dir, "", "mov %1,%250:mov %250,8\nend\n");
    EXPECT_EQ(run.engine->vars.getInt(1), 7);
    EXPECT_EQ(readFile(dir + "/gloval.sav"), stored);
}

TEST(GlobalData, ReadMarkTableHoldsWholeBytesOfTheScript) {
    for (size_t length : {1000u, 1007u, 1008u, 1015u}) {
        const std::string dir = freshDir("kidoku" + std::to_string(length));
        std::string script = "*define\nkidokuskip\ngame\n*start\nend\n";
        // The image gets one line feed per numbered file slot (100).
        script += std::string(length - script.size() - 100, ';');
        ScriptRun run = runScript(script, dir);
        ASSERT_EQ(run.engine->script.length(), static_cast<int32_t>(length));
        EXPECT_EQ(readFile(dir + "/kidoku.dat").size(), length / 8) << length;
    }
}

TEST(GlobalData, LogLookupsIgnoreCaseAndSlashDirection) {
    const std::string dir = gameWithPicture("fchk");
    std::filesystem::create_directories(dir + "/Pic");
    std::filesystem::copy_file(dir + "/red.bmp", dir + "/Pic/RED.BMP");
    ScriptRun run = runGameIn(dir, "", "if fchk \"pic/red.bmp\" mov %1,1\nbg \"PIC\\RED.BMP\",1\n"
                                       "if fchk \"pic/red.bmp\" mov %2,1\nend\n");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    EXPECT_EQ(run.engine->vars.getInt(1), 0);
    EXPECT_EQ(run.engine->vars.getInt(2), 1);
}

TEST(GlobalData, ChkdbgLooksForExactlyThatName) {
    struct Case { const char* file; int32_t expected; } cases[] = {{"48213705", 1}, {"48213705.txt", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        const std::string dir = freshDir(std::string("chkdbg") + (c.file ? c.file : "none"));
        if (c.file) writeFile(dir + "/" + c.file, "");
        ScriptRun run = runScript("*define\nchkdbg %300\ngame\n*start\nend\n", dir);
        EXPECT_EQ(run.engine->vars.getInt(300), c.expected) << (c.file ? c.file : "none");
    }
}

// Runs the game of `dir` in a child process that cannot write there (root
// drops to "nobody"); the exit status tells 100 when a load happened, plus %5.
int runWithoutWriteAccess(const std::string& dir) {
    pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(255);
        FakePlatform platform;
        Engine engine(platform, dir);
        runGame(engine);
        ::_exit((engine.persist.loaded ? 100 : 0) + engine.vars.getInt(5));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GlobalData, ReadOnlyGameFolderUsesTheXdgFolder) {
    const std::string base = "/tmp/velmora-readonly-" + std::to_string(::getpid());
    std::filesystem::remove_all(base);
    const std::string game = base + "/game", data = base + "/data";
    std::filesystem::create_directories(game);
    std::filesystem::create_directories(data);
    ::chmod(base.c_str(), 0755);
    ::chmod(data.c_str(), 0777);
    writeFile(game + "/0.txt", "*define\nglobalon\ngame\n*start\n"
                               "if %300 == 1 loadgame 1:end\n"
                               "mov %300,1:mov %5,33:saveon\nsavegame 1\nend\n");
    ::chmod(game.c_str(), 0555);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    const int first = runWithoutWriteAccess(game);
    const int second = runWithoutWriteAccess(game);
    ::unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(first, 33);
    EXPECT_EQ(second, 133);  // the globals and the save were found in the XDG folder
    EXPECT_FALSE(std::filesystem::exists(game + "/save1.dat"));
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/velmora"))
        folders.push_back(entry.path().filename().string());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].rfind("game-", 0), 0u);
    EXPECT_EQ(folders[0].size(), 5u + 8u);  // "game-" and eight hex digits
    ::chmod(game.c_str(), 0755);
    std::filesystem::remove_all(base);
}

}  // namespace vm::test

namespace vm::test {

// `savedir` moves saves and globals; the globals kept there are read after
// the define block that named the folder.
TEST(GlobalData, SavedirFolderHoldsSavesAndGlobals) {
    const std::string dir = freshDir("savedir");
    const std::string define = "globalon\nsavedir \"Saves\\\"\n";
    ASSERT_EQ(runGameIn(dir, define, "mov %300,%300+1:savegame 4\nend\n").exitCode, 0);
    ScriptRun second = runGameIn(dir, define, "mov %300,%300+1:savegame 4\nend\n");
    ASSERT_EQ(second.exitCode, 0) << second.errorMessage;
    EXPECT_EQ(second.engine->vars.getInt(300), 2);
    EXPECT_TRUE(std::filesystem::exists(dir + "/Saves/save4.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/Saves/gloval.sav"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/gloval.sav"));
}

}  // namespace vm::test

namespace vm::test {

// Globals the define block assigns survive a `savedir` that names a folder
// without a file, and a second run finds the folder in envdata before its
// define block runs, so that block sees the globals of the first run.
TEST(GlobalData, DefineBlockGlobalsSurviveSavedirAndTheNextRunReadsTheFolderFirst) {
    const std::string dir = freshDir("savedir_define");
    const std::string define = "globalon\nsavedir \"sv\"\nmov %210,%210+1:mov $201,\"x\"\n";
    ScriptRun first = runGameIn(dir, define, "mov %1,%210:mov $1,$201\nend\n");
    ASSERT_EQ(first.exitCode, 0) << first.errorMessage;
    EXPECT_EQ(first.engine->vars.getInt(1), 1);
    EXPECT_EQ(first.engine->vars.getStr(1), "x");
    EnvData env;
    ASSERT_TRUE(parseEnvData(readFile(dir + "/envdata"), env));
    EXPECT_EQ(env.saveFolder, "sv");

    ScriptRun second = runGameIn(dir, define, "end\n");
    ASSERT_EQ(second.exitCode, 0) << second.errorMessage;
    EXPECT_EQ(second.engine->vars.getInt(210), 2);
}

// Without envdata the folder of `savedir` is known only after the define
// block: its stored globals come in then, under what the block assigned.
TEST(GlobalData, StoredGlobalsOfTheSavedirFolderJoinWhatTheDefineBlockAssigned) {
    const std::string dir = freshDir("savedir_merge");
    ASSERT_EQ(runGameIn(dir, "globalon\nsavedir \"sv\"\n", "mov %300,42:mov %201,9\nend\n").exitCode, 0);
    std::filesystem::remove(dir + "/envdata");
    ScriptRun run = runGameIn(dir, "globalon\nsavedir \"sv\"\nmov %201,5\n", "end\n");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    EXPECT_EQ(run.engine->vars.getInt(300), 42);
    EXPECT_EQ(run.engine->vars.getInt(201), 5);
}

}  // namespace vm::test

// Saving at a save point, loading it back, and what damaged or unwritable
// files do.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <filesystem>
#include <string>

#include "persist_fixture.h"
#include "platform/common/sjis.h"
#include "test_support.h"

namespace vm::test {

namespace {

// Saves inside a subroutine, changes everything at the top level, loads:
// the second pass through the subroutine returns on the restored stack.
const char* const kRoundTrip =
    "lsp 5,\"red.bmp\",10,20\n"
    "mov %1,5:mov $2,\"saved\"\n"
    "gosub *sub\n"
    "if %300 == 1 goto *check\n"
    "mov %300,1\n"
    "mov %1,9:mov $2,\"changed\":csp 5:lsp 6,\"red.bmp\",0,0\n"
    "loadgame 1\n"
    "end\n"
    "*check\n"
    "end\n"
    "*sub\n"
    "saveon\n"
    "ページ\n"
    "savegame 1\n"
    "return\n";

}  // namespace

// The save is taken inside *sub, so the load comes back there, and `return` pops the restored
// stack to just after `gosub`. %300 lies above the default border of 200, so the load leaves it at
// 1 and that pass jumps to *check. The locals %1 and $2 come back as 5 and "saved".
TEST(SaveGame, LoadRestoresTextVariablesSpritesAndStack) {
    ScriptRun run = runGameIn(gameWithPicture("roundtrip"), "", kRoundTrip);
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    const Engine& e = *run.engine;
    EXPECT_EQ(linesWith(run, "text:"), (std::vector<std::string>{"text: ページ", "text: ページ"}));
    EXPECT_EQ(e.vars.getInt(1), 5);
    EXPECT_EQ(e.vars.getStr(2), "saved");
    // Sprite 5, cleared by csp after the save, must come back with its picture reloaded, while
    // sprite 6, made after the save, must be gone.
    EXPECT_EQ(e.scene.sprites[5].tag, "red.bmp");
    EXPECT_EQ(e.scene.sprites[5].x, 10);
    EXPECT_EQ(e.scene.sprites[5].y, 20);
    EXPECT_TRUE(e.scene.sprites[5].surface.hasPicture());
    EXPECT_FALSE(e.scene.sprites[6].defined());
    EXPECT_TRUE(e.persist.loaded);
}

// Both saves hold the point taken at saveon before the page, so the changes made in between (%1
// and sprite 2) must not reach either file.
TEST(SaveGame, SavesBetweenTwoSavePointsAreIdentical) {
    const std::string dir = gameWithPicture("identical");
    ScriptRun run = runGameIn(dir, "", "saveon\nページ\nsavegame 1\nmov %1,3:lsp 2,\"red.bmp\",1,1\nsavegame 2\nend\n");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    EXPECT_EQ(readFile(dir + "/save1.dat"), readFile(dir + "/save2.dat"));
}

// getret after getsavestr gives 0 for a slot that exists and 1 for a missing one, and plain
// savegame stores an empty slot text.
TEST(SaveGame, SlotTextOfSavegame2AndOfOtherSlots) {
    ScriptRun run = runGameIn(freshDir("slottext"), "",
                              "savegame2 1,\"第一章\":getsavestr $1,1:getret %1\n"
                              "savegame 2:getsavestr $2,2:getret %2\n"
                              "getsavestr $3,3:getret %3\n"
                              "savefileexist %4,1:savefileexist %5,3\nend\n");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    const VariableStore& v = run.engine->vars;
    EXPECT_EQ(sjisToUtf8(v.getStr(1)), "第一章");
    EXPECT_EQ(v.getInt(1), 0);
    EXPECT_EQ(v.getStr(2), "");
    EXPECT_EQ(v.getInt(2), 0);
    EXPECT_EQ(v.getStr(3), "");
    EXPECT_EQ(v.getInt(3), 1);  // missing slot
    EXPECT_EQ(v.getInt(4), 1);
    EXPECT_EQ(v.getInt(5), 0);
}

// Slot 4 was never saved, so savetime zeroes only %1 and leaves %2 to %4 at 7.
TEST(SaveGame, SavetimeOfAMissingSlotSetsOnlyTheMonth) {
    ScriptRun run = runGameIn(freshDir("savetime"), "",
                              "mov %1,7:mov %2,7:mov %3,7:mov %4,7\nsavetime 4,%1,%2,%3,%4\n"
                              "savegame 5\nsavetime2 5,%11,%12,%13,%14,%15\nend\n");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    const VariableStore& v = run.engine->vars;
    EXPECT_EQ(v.getInt(1), 0);
    EXPECT_EQ(v.getInt(2), 7);
    EXPECT_EQ(v.getInt(4), 7);
    // The save's time is the game's clock (2000-01-01 00:00 in tests).
    EXPECT_EQ(v.getInt(11), 1);
    EXPECT_EQ(v.getInt(12), 1);
    EXPECT_EQ(v.getInt(13), 0);
    EXPECT_EQ(v.getInt(15), 100);  // years since 1900
}

TEST(SaveGame, TruncatedFilesReadMissingFieldsAsZero) {
    const std::string dir = gameWithPicture("truncated");
    // A save cut before its position comes back to line 0; the save point
    // itself is a line start, so a lost colon count changes nothing.
    const std::string script = "goto *cut\n*define\ngame\n*start\n"
                               "fileexist %8,\"go.txt\":if %8 == 1 goto *load\n"
                               "mov %7,5\nsaveon\nページ\nsavegame 1\nend\n"
                               "*load\nloadgame 1\nend\n*cut\nend\n";
    // go.txt is absent here, so this run writes the full save that every cut below starts from.
    ASSERT_EQ(runScript(script, dir).exitCode, 0);
    const std::string full = readFile(dir + "/save1.dat");
    writeFile(dir + "/go.txt", "");
    // Cuts range from an empty file to one missing only its last 4 bytes. Of these, only 27000 and
    // full minus 4 still hold %7.
    for (size_t size : {size_t(0), size_t(3), size_t(500), size_t(20000), size_t(27000), full.size() - 4}) {
        writeFile(dir + "/save1.dat", full.substr(0, size));
        ScriptRun run = runScript(script, dir);
        EXPECT_EQ(run.exitCode, 0) << size << ": " << run.errorMessage;
        // %7 was 5 at the save point; a file cut before the locals gives 0.
        EXPECT_EQ(run.engine->vars.getInt(7), size >= 27000 ? 5 : 0) << size;
    }
}

TEST(SaveGame, APositionOutsideTheScriptIsABrokenSave) {
    const std::string dir = freshDir("broken");
    ASSERT_EQ(runGameIn(dir, "", "saveon\nページ\nsavegame 1\nend\n").exitCode, 0);
    std::string bytes = readFile(dir + "/save1.dat");
    // The field is replaced in place, so the file keeps its size and only the stored position
    // changes.
    bytes.replace(bytes.size() - 8, 4, std::string("\x10\x27\0\0", 4));  // line 10000
    writeFile(dir + "/save1.dat", bytes);
    ScriptRun run = runGameIn(dir, "", "loadgame 1\nend\n");
    // The load stops the run with exit code 1 and this caption and message instead of jumping to
    // the bad position.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorCaption, "エラー");
    EXPECT_EQ(run.errorMessage, "セーブデータが壊れています。");
}

TEST(SaveGame, AFailedWriteKeepsThePreviousSave) {
    const std::string dir = freshDir("failedwrite");
    ASSERT_EQ(runGameIn(dir, "", "mov %1,1:saveon\nページ\nsavegame 1\nend\n").exitCode, 0);
    const std::string before = readFile(dir + "/save1.dat");

    // The disk "fills up" a few kilobytes into the next save.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    ScriptRun run = runGameIn(dir, "", "mov %1,2:saveon\n別のページ\nsavegame 1:getret %2\nend\n");
    // The limit is restored before the file is read back, so only the engine's save meets the
    // 4096-byte cap.
    setrlimit(RLIMIT_FSIZE, &old);

    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    // getret gives 1 after the failed write, and the comparison below shows that save1.dat still
    // holds the first run's bytes.
    EXPECT_EQ(run.engine->vars.getInt(2), 1);
    EXPECT_EQ(readFile(dir + "/save1.dat"), before);
}

TEST(SaveGame, ErrorSaveWritesSlot999BeforeTheBox) {
    for (bool on : {true, false}) {
        const std::string dir = freshDir(on ? "errorsave_on" : "errorsave_off");
        ScriptRun run = runGameIn(dir, on ? "errorsave\n" : "", "saveon\nページ\ngoto *nowhere\n");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errorCaption, "ラベルエラー");
        // A slot file that was never written reads as empty here, so an empty read stands for no
        // save999.dat.
        EXPECT_EQ(readFile(dir + "/save999.dat").empty(), !on);
    }
}

// A border above the 4096 variables makes every variable local: the save
// holds 4096 records and the load reads as many, whatever the header says.
TEST(SaveGame, BorderAboveTheVariableCountSavesAndLoadsEveryVariable) {
    // header + 6 skips ";value", naming the folders "5000", "4097" and "-3"; header[6] is '-' only
    // for ";value-3".
    for (const char* header : {";value5000", ";value4097", ";value-3"}) {
        const std::string dir = freshDir("border" + std::string(header + 6));
        // Every variable is restored by the load, so slot 2 tells the passes apart.
        ScriptRun run = runScript(std::string(header) +
                                      "\n*define\ngame\n*start\n"
                                      "mov %4095,7:mov $4095,\"x\"\ngosub *sub\nmov %10,%4095\nend\n"
                                      "*sub\nsaveon\nページ\nsavefileexist %1,2\nif %1 == 1 return\n"
                                      "savegame 1:savegame 2\nmov %4095,8:mov $4095,\"y\"\nloadgame 1\nend\n",
                                  dir);
        ASSERT_EQ(run.exitCode, 0) << header << ": " << run.errorMessage;
        // With a border of 5000 or 4097, %4095 and $4095 are locals, so the load brings back 7 and
        // "x". With -3 they stay at the changed 8 and "y".
        const bool allLocal = header[6] != '-';
        EXPECT_EQ(run.engine->vars.getInt(10), allLocal ? 7 : 8) << header;
        EXPECT_EQ(run.engine->vars.getStr(4095), allLocal ? "x" : "y") << header;
        EXPECT_EQ(linesWith(run, "text:").size(), 2u) << header;
    }
}

// The hook runs once, after the one load, bringing %301 to 1. %300 is above the border and keeps
// its 1 through the load, so the second pass does not save and load again. The page is shown
// before the load and again at the save point.
TEST(SaveGame, LoadHookRunsAfterTheLoadAndReturnsToTheSavePoint) {
    ScriptRun run = runGameIn(freshDir("loadhook"), "loadgosub *onload\n",
                              "saveon\nページ\nif %300 == 0 savegame 1:mov %300,1:loadgame 1\nend\n"
                              "*onload\nmov %301,%301+1\nreturn\n");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    EXPECT_EQ(run.engine->vars.getInt(301), 1);
    EXPECT_EQ(linesWith(run, "text:").size(), 2u);
}

}  // namespace vm::test

namespace vm::test {

// Saves 1 and 2 are both made with the screen copy in place. The second savegame 2 comes after `bg
// white`, and it leaves no save2.ss.
TEST(SaveGame, ScreenCopyBackgroundComesBackFromTheScreenshot) {
    const std::string dir = gameWithPicture("bgcpy");
    ScriptRun run = runGameIn(dir, "",
                              "bg \"red.bmp\",1:bgcpy:saveon\nページ\n"
                              "if %300 == 1 goto *check\n"
                              "savegame 1:savegame 2\n"
                              "bg white,1:savegame 2\n"
                              "mov %300,1:bg black,1:loadgame 1\nend\n*check\nend\n");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    EXPECT_FALSE(readFile(dir + "/save1.ss").empty());
    EXPECT_FALSE(std::filesystem::exists(dir + "/save2.ss"));  // a later save without the copy removed it
    const Engine& e = *run.engine;
    // The loaded background keeps the copy's tag and gets its picture back from save1.ss.
    EXPECT_EQ(e.scene.bgTag, "*bgcpy");
    // The red picture sits centred on the black screen the copy was made of.
    const uint8_t* centre = e.gfx.bgSurface.image.row(240) + 320 * 3;
    const uint8_t* corner = e.gfx.bgSurface.image.row(0);
    EXPECT_EQ((std::array<int, 3>{centre[0], centre[1], centre[2]}), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace vm::test

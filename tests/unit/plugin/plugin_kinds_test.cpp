// The plug-in kinds driven by scripts and by the engine's seams.
#include <gtest/gtest.h>

#include "../graphics/pictures.h"
#include "../resource/archive_fixture.h"
#include "platform/common/sjis.h"
#include "plugin/plugins.h"
#include "plugin_rig.h"
#include "script_runner.h"
#include "shell/shell.h"
#include "test_support.h"

namespace vm::test {
namespace {

// A 1x1 plain PPM whose pixel 200,40,10 reads back as 0xC8280A.
const char kRedPpm[] = "P3\n1 1\n255\n200 40 10\n";

// Wraps defines and body in a minimal script: the mode line, *define, game, *start, the body and a
// closing end. It runs in the rig's game folder.
ScriptRun runWithPlugins(PluginRig& rig, const std::string& defines, const std::string& body) {
    return runScript(";mode400\n*define\n" + defines + "\ngame\n*start\n" + body + "\nend\n", rig.engine->gameDir);
}

TEST(PluginCommands, RefuseWhatTheyCannotUse) {
    PluginRig rig;
    rig.addPlugin("echo.so", "echo.so");
    rig.addPlugin("petals.so", "petals.so");
    std::string manyReaders;
    // 51 reader entries are enough to hit the SPI limit.
    for (int i = 0; i < 51; ++i) manyReaders += "spi \"r" + std::to_string(i) + ".dll|x\"\n";
    struct Case {
        std::string defines, body;
        const char* message;
    } cases[] = {
        {"setlayer 32,0,\"petals.dll\"", "", "レイヤ番号が不正です"},
        {"setlayer -1,0,\"petals.dll\"", "", "レイヤ番号が不正です"},
        {"setlayer 0,0,\"echo.dll\"", "layermessage 0,\"a\"", "そのレイヤにはメッセージ関数がありません。"},
        {"", "layermessage 32,\"a\"", "そのレイヤにはメッセージ関数がありません。"},
        {"", "exec_dll \"petals.dll/abc\"", "exec_dllへのDLL指定が不正です"},  // no VelmPlugInMain
        {"", "exec_dll \"\"", "exec_dllへのDLL指定が不正です"},
        {manyReaders, "", "SPI設定が多すぎます。"},
    };
    // Every case must end the run with exit code 1 and the error caption.
    for (const Case& c : cases) {
        ScriptRun run = runWithPlugins(rig, c.defines, c.body);
        EXPECT_EQ(run.exitCode, 1) << c.defines << c.body;
        EXPECT_EQ(run.errorCaption, "エラー") << c.defines << c.body;
        EXPECT_EQ(run.errorMessage, c.message) << c.defines << c.body;
    }
}

TEST(PluginCommands, ReturnSlotsKeepWhatThePluginLeaves) {
    PluginRig rig;
    rig.addPlugin("petals.so", "petals.so");
    // An unknown message leaves both slots as the last command set them.
    ScriptRun run = runWithPlugins(rig, "setlayer 0,0,\"petals.dll/7\"",
                                   "layermessage 0,\"count\"\nlayermessage 0,\"unknown\"\ngetret %5\ngetret $5");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    EXPECT_EQ(run.engine->vars.getInt(5), 7);
    EXPECT_EQ(sjisToUtf8(run.engine->vars.getStr(5)), "7 petals");
}

// Petals' Finalize forgets its petals; the library stays loaded between runs,
// so a look at it afterwards tells whether Finalize ran.
int petalsLeft(const std::string& gameDir) {
    // A fresh cache reaches the library still loaded from the run, so count reads what Finalize
    // left behind. It returns -1 when Message cannot be found.
    DllCache cache;
    auto message = reinterpret_cast<VelmLayerMessageFn>(cache.function(gameDir, "petals.dll", "Message"));
    int count = -1;
    char text[VELM_RETURN_TEXT_SIZE] = {};
    if (message) message("count", &count, text);
    return count;
}

TEST(LayerPlugins, FinalizeRunsWhenTheGameEnds) {
    PluginRig rig;
    rig.addPlugin("petals.so", "petals.so");
    struct Case {
        const char* body;
        int exitCode;
    } cases[] = {{"end", 0}, {"click", 0}, {"mov %0,1/0", 1}};
    // Each case ends the game differently: plainly, by a close during a click wait, or by a script
    // error with exit code 1.
    for (const Case& c : cases) {
        const std::string dir = rig.engine->gameDir;
        writeFile(dir + "/0.txt", ";mode400\n*define\nsetlayer 0,0,\"petals.dll/7\"\ngame\n*start\n" +
                                      std::string(c.body) + "\n");
        // Each case gets a fresh platform and engine and runs the 0.txt just written.
        FakePlatform platform;
        platform.events.push_back(Event{Event::Type::ConfirmedClose});  // ends the click wait
        Engine engine(platform, dir);
        EXPECT_EQ(runGame(engine), c.exitCode) << c.body;
        EXPECT_EQ(petalsLeft(dir), 0) << c.body;
    }
}

TEST(ImageReaders, DecodeArchivedPicturesFromMemory) {
    PluginRig rig;
    rig.addPlugin("ppm.so", "plugins/ppm.so");
    writeArchive(rig.engine->gameDir + "/arc.rov", {{"pic\\one.ppm", kRedPpm}});
    // rov switches archives on and spi ties the ppm extension to the reader. The archived name is
    // matched regardless of case and separator.
    ScriptRun run = runWithPlugins(rig, "rov\nspi \"plugins\\ppm.dll|ppm\"", "lsp 1,\":c;PIC/ONE.PPM\",0,0");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    EXPECT_EQ(pixelAt(run.engine->scene.sprites[1].surface, 0, 0), 0xC8280Au);
}

TEST(ImageReaders, AFailingReaderIsALoadFailure) {
    PluginRig rig;
    rig.addPlugin("ppm.so", "ppm.so");
    // The header declares 2x2 pixels, but only one pixel follows.
    writeFile(rig.engine->gameDir + "/bad.ppm", "P3\n2 2\n255\n1 2 3\n");  // pixels missing
    ScriptRun run = runWithPlugins(rig, "spi \"ppm.dll|ppm\"", "lsp 1,\"bad.ppm\",0,0");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorMessage, "ロード失敗!");
}

TEST(LayerPlugins, TheTimerRunsOnceMoreThanItsIntervalHasPassed) {
    PluginRig rig;
    rig.addPlugin("petals.so", "petals.so");
    Engine& e = *rig.engine;
    LayerEntry& layer = e.plugins.layers[0];
    layer.interval = 100;
    layer.timer = reinterpret_cast<VelmLayerTimerFn>(e.plugins.libraries.function(e.gameDir, "petals.dll", "Timer"));
    ASSERT_NE(layer.timer, nullptr);
    struct Tick {
        uint32_t now;
        bool redraw;
    } ticks[] = {{100, false}, {101, true}, {201, false}, {202, true}, {250, false}};
    for (const Tick& t : ticks) EXPECT_EQ(e.gfx.plugins->tickLayer(e, 0, t.now), t.redraw) << t.now;
    // A layer number out of range never asks for a redraw.
    EXPECT_FALSE(e.gfx.plugins->tickLayer(e, 32, 1000));
}

TEST(SoundConverters, ExpandWritesTheConvertedFile) {
    PluginRig rig;
    rig.addPlugin("u8wave.so", "u8wave.so");
    rig.addPlugin("echo.so", "echo.so");
    Engine& e = *rig.engine;
    const std::string source = e.gameDir + "/beep.u8", destination = rig.platform->temp + "/Velmtmp.wav";
    writeFile(source, std::string("\x80\xFF\x00", 3));
    ASSERT_TRUE(expandSound(e, "u8wave.dll", source, destination));
    const std::string wav = readFile(destination);
    // The 44-byte WAV header plus the 3 data bytes.
    ASSERT_EQ(wav.size(), 47u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(static_cast<uint8_t>(wav[4]), 39);  // RIFF size: 36 + data
    EXPECT_EQ(static_cast<uint8_t>(wav[40]), 3);  // data size
    EXPECT_EQ(wav.substr(44), std::string("\x80\xFF\x00", 3));

    // echo.dll has no expand entry and none.dll does not exist, so neither converts.
    EXPECT_FALSE(expandSound(e, "echo.dll", source, destination));  // no expand entry
    EXPECT_FALSE(expandSound(e, "none.dll", source, destination));
}

}  // namespace
}  // namespace vm::test

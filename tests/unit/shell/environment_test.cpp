// The settings file: its layout byte for byte, a short file, a damaged one,
// and a round trip through two runs of a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/common/sjis_literal.h"
#include "script_runner.h"
#include "shell/environment.h"

namespace vm {
namespace {

std::string le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string freshFolder(const char* name) {
    std::string dir = std::string(VELMORA_TEST_WORK) + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(Environment, RunWritesEveryFieldAndTheNextRunReadsThem) {
    std::string dir = freshFolder("envdata_round_trip");
    test::runScript("*define\ngame\n*start\nmenu_full\nmenu_click_page\nmenu_cd_off\n"
                    "automode_time 0\nend\n", dir);
    // Composed by hand in the order of the file: full screen, sound, text
    // speed, page mode, font, CD, drive, three attenuations, read skip,
    // ducking, save folder, auto speed (0 is kept as 99999).
    std::string expected = le32(1) + le32(1) + le32(1) + le32(1) + sj("ＭＳ ゴシック") + '\0' + le32(0) + '\0' +
                           le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + '\0' + le32(99999);
    EXPECT_EQ(readAll(dir + "/envdata"), expected);

    test::ScriptRun next = test::runScript("*define\ngame\n*start\nisfull %1\nend\n", dir);
    EXPECT_EQ(next.engine->vars.getInt(1), 1);
    EXPECT_TRUE(next.engine->text.waits.noClickWait);
    EXPECT_FALSE(next.engine->shell.settings.cdOn);
    EXPECT_EQ(next.engine->text.waits.autoWait, 0);
}

TEST(Environment, ShortFileCountsMissingFieldsAsZero) {
    EnvData env;
    ASSERT_TRUE(parseEnvData(le32(1) + le32(0), env));
    EXPECT_EQ(env.fullScreen, 1);
    EXPECT_EQ(env.soundOn, 0);
    EXPECT_EQ(env.textSpeed, 0);
    EXPECT_EQ(env.cdOn, 0);
    EXPECT_EQ(env.font, "");
    // A number cut in the middle counts as missing too.
    ASSERT_TRUE(parseEnvData(le32(1) + "\x01\x00", env));
    EXPECT_EQ(env.soundOn, 0);
}

TEST(Environment, OverlongStringMakesTheFileDamagedAndIsNeverTrusted) {
    EnvData env;
    std::string bytes = le32(1) + le32(1) + le32(2) + le32(0) + std::string(300, 'a') + '\0';
    EXPECT_FALSE(parseEnvData(bytes, env));

    std::string dir = freshFolder("envdata_damaged");
    std::ofstream(dir + "/envdata", std::ios::binary) << bytes;
    test::ScriptRun run = test::runScript("*define\ngame\n*start\nisfull %1\nend\n", dir);
    EXPECT_EQ(run.engine->vars.getInt(1), 0);  // the defaults, not the file's full screen
}

}  // namespace
}  // namespace vm

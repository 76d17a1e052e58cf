// Movies in the headless window: pictures at their time inside the movie's
// rectangle, the scene afterwards, and the ways a movie ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sound_game.h"
#include "test_support.h"

namespace vm::test {
namespace {

const char kHead[] = "*define\ngame\n*start\nbg #00ff00,1\n";

struct Rgb {
    int r, g, b;
};

// The pixel at (x, y) of a 24-bit bottom-up BMP; black when the file is not one.
Rgb bmpPixel(const std::string& bytes, int x, int y) {
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    if (bytes.size() < 54) return {0, 0, 0};
    const uint32_t offset = u32(10), width = u32(18), height = u32(22), stride = (width * 3 + 3) & ~3u;
    const size_t at = offset + size_t(height - 1 - y) * stride + size_t(x) * 3;
    if (at + 3 > bytes.size()) return {0, 0, 0};
    return {uint8_t(bytes[at + 2]), uint8_t(bytes[at + 1]), uint8_t(bytes[at])};
}

bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8; }

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

class VideoGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg makes the movie";
        dir = freshDir("game");
        // One second of red, then one of blue, 64 x 48, with a tone.
        run(dir,
            "ffmpeg -f lavfi -i color=c=red:s=64x48:d=1:r=25 -f lavfi -i color=c=blue:s=64x48:d=1:r=25 "
            "-f lavfi -i sine=f=440:d=2 -filter_complex '[0:v][1:v]concat=n=2:v=1:a=0[v]' -map '[v]' -map 2:a "
            "-c:v mpeg1video -q:v 2 -c:a mp2 m.mpg");
    }
    Rgb at(const std::string& shot, int x, int y) { return bmpPixel(readFile(dir + "/" + shot), x, y); }
    std::string dir;
};

TEST_F(VideoGame, PicturesShowInTheRectangleAtTheirTimeAndTheSceneComesBack) {
    SoundRun r = runSoundGame(dir, std::string(kHead) + "movie \"m.mpg\",pos,10,20,64,48\nwait 500\nend\n",
                              SoundGameOptions{"", {{1000, "red.bmp"}, {2000, "blue.bmp"}, {2900, "after.bmp"}}});
    EXPECT_EQ(r.lines("video:"), (std::vector<std::string>{"video: play m.mpg", "video: end m.mpg"}));
    EXPECT_TRUE(near(at("red.bmp", 20, 30), kRed));
    EXPECT_TRUE(near(at("red.bmp", 5, 5), kGreen));    // outside the rectangle: the scene
    EXPECT_TRUE(near(at("red.bmp", 80, 30), kGreen));
    EXPECT_TRUE(near(at("blue.bmp", 73, 67), kBlue));   // the rectangle's last pixel
    EXPECT_TRUE(near(at("after.bmp", 20, 30), kGreen));
    EXPECT_GT(r.rms(700, 2300), 0.03);  // the movie's sound
}

TEST_F(VideoGame, AsyncMovieRunsBesideTheScriptUntilMovieStop) {
    SoundRun r = runSoundGame(dir, std::string(kHead) + "movie \"m.mpg\",async\nwait 300\nmovie stop\nwait 300\nend\n",
                              SoundGameOptions{"", {{700, "playing.bmp"}, {1000, "stopped.bmp"}}});
    EXPECT_EQ(r.lines("video:"), (std::vector<std::string>{"video: play m.mpg", "video: end m.mpg"}));
    EXPECT_TRUE(near(at("playing.bmp", 600, 400), kRed));  // the whole screen without "pos"
    EXPECT_TRUE(near(at("stopped.bmp", 600, 400), kGreen));
    EXPECT_LT(r.rms(830, 1100), 0.001);
}

TEST_F(VideoGame, ClickEndsAMovieOnlyWithTheClickOption) {
    struct Case {
        const char* command;
        bool stopped;
    } cases[] = {{"movie \"m.mpg\",click,loop", true}, {"mpegplay \"m.mpg\",0", false}, {"mpegplay \"m.mpg\",1", true}};
    for (const Case& c : cases) {
        SoundRun r = runSoundGame(dir, std::string(kHead) + c.command + "\nwait 3000\nend\n",
                                  SoundGameOptions{"1200 click 10 10\n", {{1300, "shot.bmp"}}});
        EXPECT_EQ(r.lines("video:").size(), 2u) << c.command;
        EXPECT_EQ(near(at("shot.bmp", 300, 300), kGreen), c.stopped) << c.command;
    }
}

}  // namespace
}  // namespace vm::test

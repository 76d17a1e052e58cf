// The sound commands heard through the headless mixer: what the transcript
// says and what the written sound holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/common/audio_decode.h"
#include "shell/environment.h"
#include "sound_game.h"
#include "test_support.h"

namespace vm::test {
namespace {

// Every body given to play follows this head, so the body runs from *start.
const char kHead[] = "*define\ngame\n*start\n";
constexpr uint32_t kStart = 505;  // the window's first 500 ms and the game start's 5 ms

// Converts an amplitude ratio to decibels; a ratio of 0.5 gives about -6.02.
double decibels(double ratio) { return 20 * std::log10(ratio); }

class SoundGame : public ::testing::Test {
protected:
    // Skips the whole test when either tool is missing; each test then gets an empty folder of its
    // own.
    void SetUp() override {
        if (!haveTool("sox") || !haveTool("ffmpeg")) GTEST_SKIP() << "sox and ffmpeg make the fixtures";
        dir = freshDir("game");
    }
    // A stereo sine of `seconds` at 44.1 kHz and amplitude `vol`.
    void tone(const std::string& file, double seconds, int hz = 440, double vol = 0.5) {
        // Creates the file's folder first, so names such as voice/001.wav can be made.
        run(dir, "mkdir -p \"$(dirname " + file + ")\" && sox -n -r 44100 -c 2 " + file + " synth " +
                     std::to_string(seconds) + " sine " + std::to_string(hz) + " vol " + std::to_string(vol));
    }
    SoundRun play(const std::string& body, const SoundGameOptions& o = {}) {
        return runSoundGame(dir, kHead + body, o);
    }
    std::string dir;
};

// half.wav plays once for 500 ms while the 100 ms short.wav loops until dwavestop at 800 ms. The
// one-shot logs its own end before the loop's stop.
TEST_F(SoundGame, OneShotEndsAtItsLengthWhileALoopGoesOn) {
    tone("half.wav", 0.5, 1000, 0.25);
    tone("short.wav", 0.1, 500, 0.25);
    SoundRun r = play("dwave 1,\"half.wav\"\ndwaveloop 2,\"short.wav\"\nwait 800\ndwavestop 2\nwait 200\nend\n");
    EXPECT_EQ(r.lines("sound:"), (std::vector<std::string>{"sound: ch 1 play half.wav", "sound: ch 2 loop short.wav",
                                                            "sound: ch 1 end", "sound: ch 2 stop"}));
    const uint32_t t0 = kStart;
    EXPECT_NEAR(r.rms(t0 + 50, t0 + 450), 0.25, 0.02);  // both: two sines of 0.25 add up to rms 0.25
    EXPECT_NEAR(r.rms(t0 + 520, t0 + 780), 0.177, 0.01);  // the loop alone, long after its 100 ms
    // After the stop at 800 ms and the end of the one-shot, nothing is left playing.
    EXPECT_LT(r.rms(t0 + 820, t0 + 1000), 0.001);
}

// The 300 ms intro and the 250 ms loop both have amplitude 0.5, so rms is about 0.354 while sound
// plays, well above the 0.2 bound.
TEST_F(SoundGame, LoopBgmGoesFromIntroToLoopWithoutAGap) {
    tone("intro.wav", 0.3);
    tone("loop.wav", 0.25);
    SoundRun r = play("loopbgm \"intro.wav\",\"loop.wav\"\nwait 1200\nloopbgmstop\nend\n");
    EXPECT_EQ(r.lines("sound:"),
              (std::vector<std::string>{"sound: loopbgm intro.wav loop.wav", "sound: loopbgm stop"}));
    // Any silence of 4 ms where the parts meet (at 300, 550, 800 ...) would show.
    EXPECT_GT(r.minRms(kStart + 5, kStart + 1150, 4), 0.2);
}

// -12.5 dB is an amplitude ratio of about 0.237. The second dwave starts after the first second,
// and the measured windows keep 100 ms clear of each start and end.
TEST_F(SoundGame, VolumeFiftyIsTwelveAndAHalfDecibelsBelowFull) {
    tone("tone.wav", 1);
    SoundRun r = play("dwave 1,\"tone.wav\"\nwait 1000\nsevol 50\ndwave 1,\"tone.wav\"\nwait 1000\nend\n");
    double full = r.rms(kStart + 100, kStart + 900), half = r.rms(kStart + 1100, kStart + 1900);
    ASSERT_GT(full, 0.3);
    EXPECT_NEAR(decibels(half / full), -12.5, 0.1);
}

TEST_F(SoundGame, MusicFadeOutRunsInsideTheStopCommand) {
    tone("music.wav", 3);
    // The fade length is set before any music plays and is used later by mp3stop, which fades over
    // 1000 ms.
    SoundRun r = play("mp3fadeout 1000\nbgm \"music.wav\"\nwait 200\nmp3stop\nwait 300\nend\n");
    EXPECT_EQ(r.lines("sound:"), (std::vector<std::string>{"sound: music loop music.wav", "sound: music stop"}));
    const uint32_t t0 = kStart + 200;  // the stop
    double before = r.rms(kStart + 50, t0), middle = r.rms(t0 + 480, t0 + 520);
    EXPECT_NEAR(decibels(middle / before), -12.5, 0.6);  // half the way: attenuation 50
    // Some sound remains just before 1000 ms after the stop, and there is silence from 10 ms past
    // it.
    EXPECT_GT(r.rms(t0 + 900, t0 + 960), 0.0);
    EXPECT_LT(r.rms(t0 + 1010, t0 + 1300), 0.001);
}

TEST_F(SoundGame, MusicDucksToHalfVolumeUnderAVoiceAndComesBack) {
    tone("music.wav", 3);
    run(dir, "sox -n -r 44100 -c 2 voice.wav trim 0 0.5");  // the voice is silence: only the music is measured
    SoundRun r = play("bgmdownmode 1\nbgmvol 80\nbgm \"music.wav\"\nwait 300\ndwave 0,\"voice.wav\"\nwait 1200\nend\n");
    const uint32_t v = kStart + 300;
    // The ducked window lies inside the 500 ms voice; the after window starts 300 ms after the
    // voice ends.
    double before = r.rms(kStart + 50, v), ducked = r.rms(v + 250, v + 480), after = r.rms(v + 800, v + 1100);
    EXPECT_NEAR(decibels(ducked / before), -10.0, 0.3);  // volume 80 -> 40: attenuation 20 -> 60
    EXPECT_NEAR(decibels(after / before), 0.0, 0.1);
}

TEST_F(SoundGame, SkipModeSilencesEffectsUnlessWaveDemo) {
    tone("tone.wav", 0.5);
    struct Case {
        const char* define;
        bool heard;
    } cases[] = {{"", false}, {"mode_wave_demo\n", true}};
    for (const Case& c : cases) {
        std::string script = std::string("*define\n") + c.define +
                             "game\n*start\nwait 50\ndwave 1,\"tone.wav\"\nv001\nwait 400\nend\n";
        // Written inside the loop, so each case finds the voice file in place.
        tone("voice/001.wav", 0.2);
        // The character comes during the first wait, which drops those queued before it.
        SoundRun r = runSoundGame(dir, script, SoundGameOptions{"520 char n\n", {}});
        // When heard, both the dwave and the v001 voice log a line; otherwise neither logs
        // anything.
        EXPECT_EQ(r.lines("sound:").size(), c.heard ? 2u : 0u) << c.define;
        EXPECT_EQ(r.rms(kStart, kStart + 400) > 0.1, c.heard) << c.define;
    }
}

TEST_F(SoundGame, ClickStopsAVoice) {
    tone("voice/001.wav", 2);
    // The click arrives at 800 ms on the run's clock, which is why the windows below use plain
    // times around 800 instead of kStart offsets.
    SoundRun r = play("v001\nclick\nwait 300\nend\n", SoundGameOptions{"800 click 10 10\n", {}});
    // The voice path is logged with a backslash separator.
    EXPECT_EQ(r.lines("sound:"), (std::vector<std::string>{"sound: wave play voice\\001.wav", "sound: wave stop"}));
    EXPECT_GT(r.rms(kStart + 100, 790), 0.3);
    EXPECT_LT(r.rms(810, 1000), 0.001);
}

TEST_F(SoundGame, VoiceShortcutsBuildTheirFileNames) {
    tone("voice/001.wav", 0.2);
    run(dir, "ffmpeg -f lavfi -i sine=d=0.2 voice/001.mp3");
    // v001 plays voice\001.wav as a wave, dv001 plays it on channel 0, and mv001 plays
    // voice\001.mp3 as music. Only channel 0 logs an end within the 300 ms wait.
    SoundRun r = play("v001\ndv001\nmv001\nwait 300\nend\n");
    EXPECT_EQ(r.lines("sound:"),
              (std::vector<std::string>{"sound: wave play voice\\001.wav", "sound: ch 0 play voice\\001.wav",
                                        "sound: music play voice\\001.mp3", "sound: ch 0 end"}));
}

// Saves while music, `loopbgm` and a looping wave play, stops them and
// loads: they start again by name. A one-shot effect is not played again.
TEST_F(SoundGame, LoadStartsTheSavedMusicAndLoopsAgain) {
    tone("music.wav", 3);
    tone("intro.wav", 0.2);
    tone("loop.wav", 0.2);
    tone("rain.wav", 0.3);
    tone("se.wav", 0.1);
    // After loadgame, execution goes on after savegame 1 with %300 at 1, so the if jumps to *done
    // and the stop and load run once. The 100 ms se.wav ends on its own while the sound is
    // stopped, which gives the "ch 1 end" line.
    SoundRun r = play("bgm \"music.wav\"\nloopbgm \"intro.wav\",\"loop.wav\"\nwaveloop \"rain.wav\"\n"
                      "dwave 1,\"se.wav\"\nsaveon\nwait 10\nsavegame 1\nif %300 == 1 goto *done\nmov %300,1\n"
                      "stop\nloopbgmstop\nwait 300\nloadgame 1\n*done\nwait 300\nend\n");
    EXPECT_EQ(r.lines("sound:"),
              (std::vector<std::string>{"sound: music loop music.wav", "sound: loopbgm intro.wav loop.wav",
                                        "sound: wave loop rain.wav", "sound: ch 1 play se.wav", "sound: wave stop",
                                        "sound: music stop", "sound: loopbgm stop", "sound: ch 1 end",
                                        "sound: music loop music.wav", "sound: loopbgm intro.wav loop.wav",
                                        "sound: wave loop rain.wav"}));
    // The load comes after the 10 ms wait and the 300 ms of stopped sound. From 20 ms after it,
    // every 20 ms window must be loud, so a gap in any restarted sound would fail.
    const uint32_t load = kStart + 10 + 300;
    EXPECT_LT(r.rms(load - 150, load - 10), 0.001);
    EXPECT_GT(r.minRms(load + 20, load + 280, 20), 0.3);
}

TEST_F(SoundGame, LoadOfASaveWithoutSoundStopsWhatPlays) {
    tone("music.wav", 3);
    tone("loop.wav", 0.2);
    // The save is made before anything plays, so loading it stops the music and the channel 3
    // loop, in that order.
    SoundRun r = play("saveon\nwait 10\nsavegame 1\nif %300 == 1 goto *done\nmov %300,1\n"
                      "bgm \"music.wav\"\ndwaveloop 3,\"loop.wav\"\nwait 200\nloadgame 1\n*done\nwait 300\nend\n");
    EXPECT_EQ(r.lines("sound:"), (std::vector<std::string>{"sound: music loop music.wav", "sound: ch 3 loop loop.wav",
                                                            "sound: ch 3 stop", "sound: music stop"}));
    const uint32_t load = kStart + 10 + 200;
    EXPECT_GT(r.rms(load - 150, load - 10), 0.3);
    EXPECT_LT(r.rms(load + 10, load + 290), 0.001);
}

// The menu's volume dialog and sound switch act on what the mixer plays, and
// the settings file keeps what they set for the next run.
TEST_F(SoundGame, VolumeDialogAndSoundOffReachTheMixerAndTheNextRun) {
    tone("fx.wav", 0.5, 1000, 0.25);
    tone("music.wav", 3, 440, 0.25);
    // Going by the measurements and envdata below, the dialog opened at 800 ms leaves the effect
    // at volume 50 and the music silent, and the item picked at 1200 ms turns sound off.
    SoundRun r = play("dwaveloop 1,\"fx.wav\"\nbgm \"music.wav\"\nwait 1000\ndwave 2,\"fx.wav\"\nwait 500\nend\n",
                      SoundGameOptions{"800 menu 40024\nnext slider 1007 50\nnext slider 1008 0\nnext answer ok\n"
                                       "1200 menu 40018\n",
                                       {}});
    // Sound off stops the effect that plays; the later one prints nothing.
    EXPECT_EQ(r.lines("sound:"), (std::vector<std::string>{"sound: ch 1 loop fx.wav", "sound: music loop music.wav",
                                                            "sound: ch 1 stop"}));
    // Before the dialog, the looping effect and the music, each a sine of 0.25, sum to an rms of
    // 0.25.
    EXPECT_NEAR(r.rms(600, 790), 0.25, 0.01);
    EXPECT_NEAR(decibels(r.rms(850, 1190) / 0.177), -12.5, 0.2);  // the effect alone, at volume 50
    // The dwave 2 that comes after sound off adds nothing.
    EXPECT_LT(r.rms(1250, 2000), 0.001);

    EnvData env;
    ASSERT_TRUE(parseEnvData(readFile(dir + "/envdata"), env));
    // Volume 50 is kept as attenuation 50 and volume 0 as 100, and the voice setting left
    // untouched stays at 0.
    EXPECT_EQ(env.soundOn, 0);
    EXPECT_EQ(env.voiceAttenuation, 0);
    EXPECT_EQ(env.effectAttenuation, 50);
    EXPECT_EQ(env.musicAttenuation, 100);

    // The next run starts with sound off and the music silent.
    SoundRun next = play("dwave 1,\"fx.wav\"\nbgm \"music.wav\"\ngetmp3vol %1\ngetsevol %2\nwait 300\n"
                         "itoa $1,%1:itoa $2,%2:mesbox $1+\",\"+$2,\"vol\"\nend\n");
    EXPECT_EQ(next.lines("sound:"), (std::vector<std::string>{"sound: music loop music.wav"}));
    EXPECT_EQ(next.lines("messagebox:"), (std::vector<std::string>{"messagebox: vol | 0,50"}));
    EXPECT_LT(next.rms(kStart, kStart + 300), 0.001);
}

TEST_F(SoundGame, DelbgmvolLeavesTheMusicOutOfTheVolumeDialog) {
    tone("music.wav", 2, 440, 0.25);
    SoundRun r = runSoundGame(dir, "*define\ndelbgmvol\ngame\n*start\nbgm \"music.wav\"\nwait 1000\nend\n",
                              SoundGameOptions{"800 menu 40024\nnext slider 1008 100\nnext answer ok\n", {}});
    // With delbgmvol, the dialog input leaves the music unchanged: a single sine of amplitude 0.25
    // keeps an rms of 0.177.
    EXPECT_NEAR(r.rms(850, 1400), 0.177, 0.01);
}

// `btntime2` lets its time limit pass only once the voice is over; `btntime`
// does not wait for it. Both end with the time-out value -2.
TEST_F(SoundGame, BtntimeTwoWaitsForTheVoice) {
    tone("voice/001.wav", 0.8);
    struct Case {
        const char* command;
        int lowMs, highMs;
    } cases[] = {{"btntime2", 800, 860}, {"btntime", 200, 260}};
    for (const Case& c : cases) {
        // The voice lasts 800 ms and the limit is 200 ms, so btntime2 should read 800 to 860 on
        // the timer and btntime 200 to 260.
        SoundRun r = play(std::string("dv001\nresettimer\n") + c.command +
                          " 200\nbtnwait %1\ngettimer %2\nitoa $1,%1:itoa $2,%2:mesbox $1+\",\"+$2,\"t\"\nend\n");
        std::vector<std::string> box = r.lines("messagebox: t | ");
        ASSERT_EQ(box.size(), 1u) << c.command;
        const std::string values = box[0].substr(std::string("messagebox: t | ").size());
        EXPECT_EQ(values.substr(0, 3), "-2,") << c.command;
        // After the leading "-2," the rest of the message box line is the timer value in
        // milliseconds.
        const int ms = std::stoi(values.substr(3));
        EXPECT_GE(ms, c.lowMs) << c.command;
        EXPECT_LE(ms, c.highMs) << c.command;
    }
}

// A MIDI file of one note, C4 for a second at 120 beats a minute.
std::string oneNoteMidi() {
    const unsigned char bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,                                       // format 0, 96 ticks a beat
        'M', 'T', 'r', 'k', 0, 0, 0, 13, 0, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0, 0, 0xFF, 0x2F, 0};
    // sizeof takes the whole table; building the string from a char pointer alone would stop at
    // its first zero byte.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(SoundGame, MidiPlaysThroughTheSoundFont) {
    if (midiSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    writeFile(dir + "/song.mid", oneNoteMidi());
    // The one-second note ends inside the 1500 ms wait, and there should be silence from 100 ms
    // after playstop.
    SoundRun r = play("playonce \"song.mid\"\nwait 1500\nplaystop\nend\n");
    EXPECT_EQ(r.lines("sound:"), (std::vector<std::string>{"sound: midi once song.mid", "sound: midi stop"}));
    EXPECT_GT(r.rms(kStart, kStart + 1000), 0.005);
    EXPECT_LT(r.rms(kStart + 1600, kStart + 1700), 0.001);
}

TEST_F(SoundGame, CdTrackPlaysFromItsFileAndATrackPastTheLastPlaysTheLast) {
    run(dir, "mkdir -p cd && sox -n -r 44100 -c 2 cd/track02.ogg synth 1 sine 440 vol 0.5");
    // Only track02.ogg exists. "*2" plays it, "*7" during play changes nothing, and "*9" plays
    // track 2 once.
    SoundRun r = play("play \"*2\"\nwait 300\nplay \"*7\"\nwait 300\nplaystop\nplayonce \"*9\"\nwait 100\nend\n");
    EXPECT_EQ(r.lines("sound:"),
              (std::vector<std::string>{"sound: cd play 2", "sound: cd stop", "sound: cd once 2"}));
    EXPECT_GT(r.minRms(kStart + 5, kStart + 590, 20), 0.2);  // "*7" while track 2 plays changes nothing
}

TEST_F(SoundGame, MissingFilesAreLoadErrorsUnlessTheScriptAsksForSilence) {
    struct Case {
        const char* define;
        const char* command;
        const char* box;  // the start of the message box line; empty: none
    } cases[] = {
        {"", "dwave 1,\"none.wav\"", "messagebox: ロードエラー | ファイルnone.wavを開けません。"},
        {"noloaderror\n", "dwave 1,\"none.wav\"", ""},
        {"nodv\n", "dwave 1,\"none.wav\"", ""},
        {"nodv\n", "dwaveload 1,\"none.wav\"", "messagebox: ロードエラー | ファイルnone.wavを開けません。"},
        {"", "bgm \"none.ogg\"", "messagebox: ロードエラー | ファイルnone.oggを開けません。"},
        {"", "movie \"none.mpg\"", "messagebox: ロードエラー | ファイルnone.mpgを開けません。"},
        {"noloaderror\n", "movie \"none.mpg\"", ""},
        {"", "sevol 101", "messagebox: エラー | ボリュームは０～１００です。"},
    };
    for (const Case& c : cases) {
        // Each case runs alone; a missing file or a bad volume either opens one message box and
        // ends with exit code 1, or opens none and ends with 0.
        SoundRun r = runSoundGame(dir, std::string("*define\n") + c.define + "game\n*start\n" + c.command + "\nend\n");
        std::vector<std::string> boxes = r.lines("messagebox:");
        // No case ever starts a sound, whether or not an error is shown.
        EXPECT_TRUE(r.lines("sound:").empty()) << c.command;
        // An empty box string marks the cases that must stay silent: noloaderror covers dwave and
        // movie, while nodv covers dwave but not dwaveload.
        if (*c.box == '\0') {
            EXPECT_TRUE(boxes.empty()) << c.define << c.command;
            EXPECT_EQ(r.exitCode, 0);
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.command;
            // rfind at position 0 checks only that the line starts with the expected text.
            EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
            EXPECT_EQ(r.exitCode, 1);
        }
    }
}

}  // namespace
}  // namespace vm::test

/*
 * Tests how waits end: click waits, timed waits, auto mode, auto-click, skip mode, skipping over
 * read text, traps, click queries and the click cursor. Each test runs a small game through
 * runText, queues input at virtual times counted from kStart, and then checks the logged "wait:"
 * and "idle:" lines, the lookback page, integer variables or engine fields. A run with "idle:"
 * lines has ended waiting for input that never came.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "text_run.h"

namespace vm::test {
namespace {

// Inputs written as kStart + n arrive n ms into the game phase, which is also where resettimer
// counts from.
constexpr uint32_t kStart = 505;  // the game phase starts here

bool ranIdle(const TextRun& run) { return !run.lines("idle:").empty(); }

// Auto mode as the menu starts it, once the game has started (a new game
// ends it): during the 5 ms pause after the restart.
void startAutoMode(TimedPlatform& p, Engine& e) {
    p.probeAt = kStart - 2;
    // The probe sets the flag directly, as the menu would, before the first line of the game runs.
    p.probe = [&e] { e.shell.input.autoMode = true; };
}

TEST(ClickWait, ALeftClickEndsItAndNothingElseDoes) {
    TextRun clicked = runText("あ@い", "", [](TimedPlatform& p, Engine&) { click(p, 1000); });
    EXPECT_FALSE(ranIdle(clicked));
    // The click ends the @ wait, so both characters reach the page, which then ends with a
    // newline.
    EXPECT_EQ(pageText(clicked), "あい\n");
    EXPECT_EQ(clicked.lines("wait:"), std::vector<std::string>{"wait: @"});

    // A click before the wait starts is not kept for it.
    TextRun early = runText("wait 200\nあ@い", "", [](TimedPlatform& p, Engine&) { click(p, kStart + 50); });
    // The click arrives during wait 200 and is dropped, so the @ wait never ends and the page
    // holds only the first character.
    EXPECT_TRUE(ranIdle(early));
    EXPECT_EQ(pageText(early), "あ");
}

TEST(ClickWait, SpaceEnterAndTheSkipKeyEndIt) {
    // Space and Enter arrive as Char events, not as key presses.
    for (int c : {' ', '\r'}) {
        TextRun run = runText("あ@い", "", [&](TimedPlatform& p, Engine&) { typeChar(p, 1000, c); });
        EXPECT_FALSE(ranIdle(run)) << c;
    }
    TextRun ctrl = runText("あ@い", "", [](TimedPlatform& p, Engine&) { key(p, 1000, key::Ctrl, 100); });
    EXPECT_FALSE(ranIdle(ctrl));
    // After `ctrlalt` Ctrl alone is no skip key.
    TextRun ctrlAlone = runText("あ@い", "ctrlalt\n", [](TimedPlatform& p, Engine&) { key(p, 1000, key::Ctrl, 100); });
    EXPECT_TRUE(ranIdle(ctrlAlone));
}

// Cases: wait ignores clicks and ends at Enter's release (kStart + 200, 200 ms); delay ends on a
// click one 2 ms poll after it (102 ms).
TEST(TimedWait, EnterEndsWaitOnlyWhenReleasedAndClicksDoNot) {
    struct Case {
        const char* command;
        int input;  // 0 none, 1 click at +100 (released one 2 ms poll later), 2 Enter held +100..+200
        int32_t elapsed;
    } cases[] = {
        {"wait 1000", 0, 1000}, {"wait 1000", 1, 1000}, {"wait 1000", 2, 200},
        {"delay 1000", 1, 102}, {"delay 1000", 2, 200},
    };
    for (const Case& c : cases) {
        // resettimer and gettimer around the command leave the elapsed milliseconds in %1.
        TextRun run = runText(std::string("resettimer:") + c.command + ":gettimer %1", "", [&](TimedPlatform& p, Engine&) {
            if (c.input == 1) click(p, kStart + 100);
            if (c.input == 2) key(p, kStart + 100, key::Return, 100);
        });
        EXPECT_EQ(run.error, "") << c.command;
        EXPECT_EQ(run.intVar(1), c.elapsed) << c.command << " input " << c.input;
    }
}

TEST(AutoMode, WaitsPerCharacterOfTheLine) {
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "あ";
    TextRun run = runText("resettimer:!s0" + thirty + "@\ngettimer %1", "automode\nautomode_time -100\n",
                          startAutoMode);
    EXPECT_EQ(run.error, "");
    // Thirty characters at automode_time -100 give 3000 ms, 100 ms for each character.
    EXPECT_EQ(run.intVar(1), 3000);

    TextRun fixed = runText("resettimer:あ@\ngettimer %1", "automode_time 700\n",
                            startAutoMode);
    // With a fixed automode_time of 700 the 20 ms for typing the one character comes first.
    EXPECT_EQ(fixed.intVar(1), 700 + 20);  // one character typed first

    // A voice still playing holds the wait.
    TextRun voiced = runText("resettimer:!s0あ@\ngettimer %1", "automode_time 100\n", [](TimedPlatform& p, Engine& e) {
        startAutoMode(p, e);
        struct VoiceUntil2000 : SoundOutput {
            bool voicePlaying(Engine& en) override { return en.platform.now() < 2000; }
        };
        e.sound.output = std::make_unique<VoiceUntil2000>();
    });
    // Timed from kStart, the wait lasts until the voice stops: 2000 - 505 = 1495 ms.
    EXPECT_EQ(voiced.intVar(1), 2000 - kStart);
}

TEST(AutoClick, EndsWaitsByTimeAndIgnoresClicks) {
    TextRun run = runText("autoclick 400:resettimer:!s0あ@\ngettimer %1", "",
                          [](TimedPlatform& p, Engine&) { click(p, kStart + 100); });
    // The click at +100 does not end the wait; it ends at 400 ms.
    EXPECT_EQ(run.intVar(1), 400);
}

TEST(SkipMode, RightClickEndsSkipModeOnly) {
    // "n" starts skip mode and passes the first @; the right click during the 300 ms wait stops
    // skip mode, so the second @ waits for ever.
    TextRun run = runText("あ@!w300い@う", "", [](TimedPlatform& p, Engine&) {
        typeChar(p, kStart + 2, 'n');  // the menu's skip command
        click(p, kStart + 100, true);
    });
    EXPECT_EQ(run.lines("wait:"), (std::vector<std::string>{"wait: @", "wait: @"}));
    EXPECT_TRUE(ranIdle(run));  // the second wait waits
    EXPECT_FALSE(run.engine->shell.input.skipToChoice);
    EXPECT_FALSE(run.engine->shell.input.rightClick);
    // windowDrawn still 1 shows that the right click did not hide the window.
    EXPECT_EQ(run.engine->text.window.windowDrawn, 1);  // no right-click action ran
}

TEST(ClickWait, RightClickHidesTheWindowUntilTheNextClick) {
    int hidden = -1, back = -1;
    // The right click at 1000 hides the window, the click at 2000 only shows it again, and the
    // click at 3000 ends the wait.
    TextRun run = runText("あ@い", "", [&](TimedPlatform& p, Engine& e) {
        click(p, 1000, true);
        click(p, 2000);  // brings the window back; the wait goes on
        click(p, 3000);
        p.probes.push_back({1500, [&] { hidden = e.text.window.windowDrawn; }});
        p.probes.push_back({2500, [&] { back = e.text.window.windowDrawn; }});
    });
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(ranIdle(run));
    EXPECT_EQ(pageText(run), "あい\n");
}

TEST(ClickWait, SpaceOrEscapeAlsoBringsTheErasedWindowBack) {
    for (int code : {int(key::Escape), int(key::Space)}) {
        int hidden = -1, back = -1;
        TextRun run = runText("あ@い", "", [&](TimedPlatform& p, Engine& e) {
            key(p, 1000, key::Escape, 20);  // Escape at a click wait erases the window
            key(p, 2000, code, 20);
            click(p, 3000);
            p.probes.push_back({1500, [&] { hidden = e.text.window.windowDrawn; }});
            p.probes.push_back({2500, [&] { back = e.text.window.windowDrawn; }});
        });
        EXPECT_EQ(hidden, 0) << code;
        EXPECT_EQ(back, 1) << code;
        EXPECT_EQ(pageText(run), "あい\n") << code;
    }
}

TEST(ClickWait, RightClickErasesTheWindowWhateverErasetextwindowSays) {
    int hidden = -1, back = -1;
    TextRun run = runText("erasetextwindow 0\nあ@い", "", [&](TimedPlatform& p, Engine& e) {
        click(p, 1000, true);
        click(p, 2000);
        click(p, 3000);
        p.probes.push_back({1500, [&] { hidden = e.text.window.windowDrawn; }});
        p.probes.push_back({2500, [&] { back = e.text.window.windowDrawn; }});
    });
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(pageText(run), "あい\n");
}

// A 1×1 24-bit BMP.
std::string tinyBmp() {
    std::string b = "BM";
    // Values go in little-endian, lowest byte first.
    auto put32 = [&b](uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i)); };
    auto put16 = [&b](uint16_t v) { b += static_cast<char>(v); b += static_cast<char>(v >> 8); };
    put32(58), put32(0), put32(54);
    put32(40), put32(1), put32(1), put16(1), put16(24), put32(0), put32(4), put32(0), put32(0), put32(0), put32(0);
    return b + std::string("\xff\xff\xff\0", 4);
}

TEST(ClickCursor, AMistypedCursorFileIsReported) {
    for (const char* cmd : {"setcursor 0,\"nothere.bmp\",0,0", "abssetcursor 1,\"nothere.bmp\",0,0"}) {
        TextRun run = runText(cmd);
        // setcursor and abssetcursor report a missing file with the same load error.
        EXPECT_EQ(run.error, "ロードエラー: ファイルnothere.bmpを開けません。") << cmd;
    }
}

TEST(ClickCursor, TheDefineBlocksCursorsLastIntoTheGame) {
    auto withPicture = [](TimedPlatform&, Engine& e) { writeFile(e.gameDir + "/cur.bmp", tinyBmp()); };
    TextRun run = runText("", "setcursor 0,\"cur.bmp\",3,4\n", withPicture);
    ASSERT_EQ(run.error, "");
    // Cursor 0 keeps the picture and offset set in the define block, and cursor 1 keeps its
    // default tag.
    const ClickCursor& c = run.engine->text.waits.cursors[0];
    EXPECT_EQ(c.image.tag, "cur.bmp");
    EXPECT_EQ(c.offsetX, 3);
    EXPECT_EQ(run.engine->text.waits.cursors[1].image.tag, ":l/3,160,2;cursor1.bmp");
}

TEST(SkipMode, IsskipAndSkipoff) {
    // "n" during wait 100 starts skip mode, so isskip gives 1, and 0 after skipoff.
    TextRun run = runText("wait 100:isskip %1:skipoff:isskip %2", "",
                          [](TimedPlatform& p, Engine&) { typeChar(p, kStart + 10, 'n'); });
    EXPECT_EQ(run.intVar(1), 1);
    EXPECT_EQ(run.intVar(2), 0);
}

TEST(SkipMode, ReadMarksLetItRunOnlyOverReadText) {
    // The first pass is unread: "n" cannot start skip mode and the click
    // ends the wait; on the second pass it starts and the wait passes.
    const char* body = "*again\nあ@\ninc %1\nif %1 < 2 goto *again";
    // The "n" at kStart + 2 meets unread text and is ignored, the click at 1000 ends the first
    // wait, and the "n" at 1002 starts skip mode over the now-read text.
    auto input = [](TimedPlatform& p, Engine&) {
        typeChar(p, kStart + 2, 'n');
        click(p, 1000);
        typeChar(p, 1002, 'n');
    };
    TextRun run = runText(body, "kidokuskip\nkidokumode 1\n", input);
    EXPECT_FALSE(ranIdle(run));
    EXPECT_EQ(run.intVar(1), 2);
    EXPECT_EQ(run.lines("wait:").size(), 2u);

    TextRun unread = runText("あ@\nい@", "kidokuskip\nkidokumode 1\n", [](TimedPlatform& p, Engine&) {
        typeChar(p, kStart + 2, 'n');
    });
    // On all-unread text the "n" is ignored and the run idles after the first character.
    EXPECT_TRUE(ranIdle(unread));
    EXPECT_EQ(pageText(unread), "あ");
}

TEST(Traps, FireOnClicksSkipAndTimers) {
    struct Case {
        const char* name;
        const char* setup;
        int input;       // 0 none, 1 left click, 2 right click, 3 "n" (skip mode)
        int32_t jumped;  // %1 after the run: 1 when the trap jumped
    } cases[] = {
        {"left", "trap *t", 1, 1},
        {"right needs lr_trap", "trap *t", 2, 0},
        {"right", "lr_trap *t", 2, 1},
        {"r_trap", "r_trap *t", 2, 1},
        {"skip needs trap2", "trap *t", 3, 0},
        {"skip", "trap2 *t", 3, 1},
        {"trap2 then lr_trap keeps skip", "trap2 *t:lr_trap *t", 3, 1},
        {"trap2 then trap clears skip", "trap2 *t:trap *t", 3, 0},
        {"off", "trap *t:trap off", 1, 0},
    };
    for (const Case& c : cases) {
        // The loop runs 30 rounds of wait 10, so input at +100 falls inside it; a trap jump lands
        // at *t, which sets %1.
        TextRun run = runText(std::string(c.setup) + "\n*l\ninc %2\nwait 10\nif %2 < 30 goto *l\nend\n*t\nmov %1,1",
                              "", [&](TimedPlatform& p, Engine&) {
                                  if (c.input == 1) click(p, kStart + 100);
                                  if (c.input == 2) click(p, kStart + 100, true);
                                  if (c.input == 3) typeChar(p, kStart + 100, 'n');
                              });
        EXPECT_EQ(run.error, "") << c.name;
        EXPECT_EQ(run.intVar(1), c.jumped) << c.name;
        // After a jump the trap label is empty, so a trap fires once.
        EXPECT_TRUE(run.engine->text.waits.trap.label.empty() || !c.jumped) << c.name;
    }
}

TEST(Traps, AStoppedTrapJumpsAtResume) {
    const char* body = "trap *t\ntrap stop\nwait 300\nmov %1,1\ntrap resume\nmov %1,2\nend\n*t\nmov %2,1";
    TextRun run = runText(body, "", [](TimedPlatform& p, Engine&) { click(p, kStart + 100); });
    // The click is held while the trap is stopped: %1 is set to 1 before trap resume jumps, so %2
    // becomes 1 and %1 never gets 2.
    EXPECT_EQ(run.intVar(1), 1);
    EXPECT_EQ(run.intVar(2), 1);
    TextRun quiet = runText(body);
    EXPECT_EQ(quiet.intVar(1), 2);
    EXPECT_EQ(quiet.intVar(2), 0);
}

TEST(Traps, TimerTrapJumpsAtItsDeadline) {
    TextRun run = runText("resettimer:timertrap *t,200\n*l\nwait 10\ngoto *l\n*t\ngettimer %1");
    EXPECT_EQ(run.error, "");
    // The timer trap jumps 200 ms after resettimer, ending the endless wait loop.
    EXPECT_EQ(run.intVar(1), 200);
}

TEST(Traps, ClickValueAndBadArguments) {
    TextRun value = runText("lr_trap_value %1:wait 300", "",
                            [](TimedPlatform& p, Engine&) { click(p, kStart + 100, true); });
    // A right click gives -1 in the lr_trap_value variable.
    EXPECT_EQ(value.intVar(1), -1);
    TextRun bad = runText("trap maybe");
    EXPECT_EQ(bad.error, "エラー: trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。");
}

TEST(Clicks, LrclickClickposAndTimers) {
    TextRun lr = runText("lrclick:getret %1", "", [](TimedPlatform& p, Engine&) { click(p, 900, true); });
    // A right click makes lrclick's return value 0.
    EXPECT_EQ(lr.intVar(1), 0);
    TextRun pos = runText("clickpos %1,%2:clickclear:clickpos %3,%4", "", [](TimedPlatform& p, Engine&) {
        click(p, 900);
        click(p, 1900);
    });
    // clickpos gives (100, 50), where click places every click.
    EXPECT_EQ(pos.intVar(1), 100);
    EXPECT_EQ(pos.intVar(2), 50);
    EXPECT_EQ(pos.intVar(3), 100);
    TextRun timer = runText("resettimer:waittimer 250:gettimer %1");
    // waittimer 250 ends 250 ms after resettimer.
    EXPECT_EQ(timer.intVar(1), 250);
    TextRun cursor = runText("setcursor 2,\"x.bmp\",0,0");
    // Only cursor numbers 0 and 1 are accepted.
    EXPECT_EQ(cursor.error, "エラー: カーソルは０（通常）と１（クリック消去用）です。");
}

}  // namespace
}  // namespace vm::test

namespace vm::test {
namespace {

bool yellowAt(Engine& e, int x, int y) {
    // Bytes are B, G, R; yellow here is high red and green with low blue.
    const uint8_t* p = e.frame.shown().image.row(y) + x * 3;  // B G R
    return p[2] > 200 && p[1] > 150 && p[0] < 100;
}

// The demo's cursor: three 16-pixel cells of a triangle that moves down two
// pixels a cell, shown ping-pong at 160 ms a cell after the text position.
TEST(ClickCursor, AnimatesThroughItsCellsAndGoesAway) {
    std::vector<std::pair<uint32_t, std::string>> seen;
    TextRun run = runText("あ@\nwait 10", "", [&](TimedPlatform& p, Engine& e) {
        // The demo's cursor picture is copied into the game directory.
        writeFile(e.gameDir + "/cursor0.bmp", readFile(std::string(VELMORA_TEST_DATA) + "/../demo/cursor0.bmp"));
        for (uint32_t t : {600u, 760u, 930u, 1100u, 1250u, 2015u})
            p.probes.push_back({t, [&, t] {
                                    // Rows 3 and 7 of the cursor, 7 pixels in: cell 0 covers
                                    // row 3, cell 2 only row 7.
                                    int x = 21 + 26 + 7, y = 16;
                                    seen.push_back({t, std::string(yellowAt(e, x, y + 3) ? "3" : "") +
                                                           (yellowAt(e, x, y + 7) ? "7" : "")});
                                }});
        // The click at 2000 ends the wait, so the probe at 2015 must find no cursor left.
        click(p, 2000);
    });
    EXPECT_EQ(run.error, "");
    std::vector<std::pair<uint32_t, std::string>> expected = {
        {600, "37"}, {760, "7"}, {930, "7"}, {1100, "7"}, {1250, "37"}, {2015, ""}};
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace vm::test

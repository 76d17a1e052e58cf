/*
 * Tests HeadlessPlatform as driven by an input script: platformWith parses the script text with
 * parseInputScript and builds the platform from the entries, and drain polls until pollEvent
 * returns false. Time moves only through sleep, starting at 0 ms. Timed entries are released in
 * script order once their time comes, while a "next" entry waits for a waitForInputIdle call, and
 * an entry that has not been released holds back every entry after it. The tests also cover key
 * and mouse state, message box answers, text input, the run limit, screenshots written at set
 * times, the temporary folder, factory errors, the transcript and the wall clock.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/common/image_write.h"
#include "platform/common/wall_clock.h"
#include "platform/headless/headless_platform.h"
#include "test_support.h"

namespace vm {
namespace {

// Default options with echoTranscript turned off.
HeadlessOptions quiet() {
    HeadlessOptions options;
    options.echoTranscript = false;
    return options;
}

// A parse error is reported as a test failure with the parser's message, but the platform is still
// built from whatever entries came back.
std::unique_ptr<HeadlessPlatform> platformWith(const std::string& script, HeadlessOptions options = quiet()) {
    std::vector<InputEntry> entries;
    std::string error;
    EXPECT_TRUE(parseInputScript(script, "input", entries, error)) << error;
    return std::make_unique<HeadlessPlatform>(options, std::move(entries));
}

// The types of every event that one poll after another gives right now.
std::vector<Event::Type> drain(Platform& p) {
    std::vector<Event::Type> types;
    Event e;
    while (p.pollEvent(e)) types.push_back(e.type);
    return types;
}

using T = Event::Type;

TEST(Headless, ClockMovesOnlyBySleepAndTimedEventsWaitForIt) {
    auto p = platformWith("100 click 5 6\n100 key a\n250 move 7 8\n");
    EXPECT_EQ(p->now(), 0u);
    EXPECT_TRUE(drain(*p).empty());
    // At 99 ms nothing is due yet. At 100 ms both entries come out in script order, with click
    // expanded to a down and up pair and key to a KeyDown and KeyUp.
    p->sleep(99);
    EXPECT_TRUE(drain(*p).empty());
    p->sleep(1);
    EXPECT_EQ(p->now(), 100u);
    EXPECT_EQ(drain(*p), (std::vector<T>{T::LeftDown, T::LeftUp, T::KeyDown, T::KeyUp}));
    int x = 0, y = 0;
    p->mousePosition(x, y);
    // x*100+y packs the position into one number: (5,6) gives 506.
    EXPECT_EQ(x * 100 + y, 506);
    // A single sleep from 100 to 1100 ms passes the 250 ms entry, which then comes out on the next
    // poll.
    p->sleep(1000);  // one long sleep over a due time still delivers it
    EXPECT_EQ(drain(*p), std::vector<T>{T::MouseMove});
    p->mousePosition(x, y);
    EXPECT_EQ(x * 100 + y, 708);
}

TEST(Headless, NextWaitsForAnInputWaitAfterThePreviousEntry) {
    auto p = platformWith("next click 1 1\nnext char a\nnext close\n");
    EXPECT_TRUE(drain(*p).empty()) << "nothing before the engine waits";
    EXPECT_FALSE(p->waitForInputIdle());
    EXPECT_EQ(drain(*p), (std::vector<T>{T::LeftDown, T::LeftUp})) << "a click arrives whole, then the next waits";
    EXPECT_FALSE(p->waitForInputIdle());
    p->waitForInputIdle();  // two waits do not let two entries through
    EXPECT_EQ(drain(*p), std::vector<T>{T::Char});
    p->sleep(10000);
    EXPECT_TRUE(drain(*p).empty()) << "time does not release a next entry";
    EXPECT_FALSE(p->waitForInputIdle());
    EXPECT_EQ(drain(*p), std::vector<T>{T::Close});
    EXPECT_TRUE(p->waitForInputIdle());
}

TEST(Headless, AnEntryThatIsNotDueHoldsBackTheLaterOnes) {
    // The 0 ms entry is due from the start but stays behind the unreleased next entry; both come
    // out after one wait.
    auto p = platformWith("next char a\n0 char b\n");
    p->sleep(50);
    EXPECT_TRUE(drain(*p).empty());
    p->waitForInputIdle();
    EXPECT_EQ(drain(*p), (std::vector<T>{T::Char, T::Char}));
}

TEST(Headless, KeyIsHeldBetweenItsDownAndUpEvents) {
    // keyDown reports the state from the events polled so far. The keyup for z is due only at 10
    // ms, so z stays held until that event is polled.
    auto p = platformWith("0 key Ctrl\n0 keydown z\n10 keyup z\n");
    Event e;
    ASSERT_TRUE(p->pollEvent(e));
    EXPECT_EQ(e.type, T::KeyDown);
    EXPECT_TRUE(p->keyDown(key::Ctrl));
    ASSERT_TRUE(p->pollEvent(e));
    EXPECT_EQ(e.type, T::KeyUp);
    EXPECT_FALSE(p->keyDown(key::Ctrl));
    ASSERT_TRUE(p->pollEvent(e));
    EXPECT_TRUE(p->keyDown('z'));
    EXPECT_FALSE(p->pollEvent(e));
    p->sleep(10);
    drain(*p);
    EXPECT_FALSE(p->keyDown('z'));
}

TEST(Headless, NonMouseEventsCarryTheMousePosition) {
    auto p = platformWith("0 move 30 40\n0 wheel 2\n0 key Up\n");
    Event e;
    p->pollEvent(e);
    ASSERT_TRUE(p->pollEvent(e));
    EXPECT_EQ(e.type, T::Wheel);
    // Two wheel notches give 240, that is 120 per notch. The Wheel and key events both carry the
    // last moved-to position, (30,40), packed as 3040.
    EXPECT_EQ(e.value, 240);
    EXPECT_EQ(e.x * 100 + e.y, 3040);
    ASSERT_TRUE(p->pollEvent(e));
    EXPECT_EQ(e.value, key::Up);
    EXPECT_EQ(e.x * 100 + e.y, 3040);
}

TEST(Headless, MessageBoxesTakeQueuedAnswersInOrder) {
    // In this test messageBox takes queued next answers straight away with no wait. An answer that
    // fits none of the buttons gives the first button, and an answer that is not yet due (500 ms
    // at time 0) also gives the first button and stays queued until a later box takes it once it
    // is due.
    auto p = platformWith("next answer no\nnext answer cancel\n500 answer ok\nnext click 1 1\n");
    EXPECT_TRUE(drain(*p).empty()) << "an answer is never an event";
    EXPECT_EQ(p->messageBox("c", "t", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No);
    EXPECT_EQ(p->messageBox("c", "t", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::Yes)
        << "an answer that fits no button takes the first";
    EXPECT_EQ(p->messageBox("c", "t", MsgButtons::OkCancel, MsgIcon::None), MsgAnswer::Ok) << "not due: first button";
    p->sleep(500);
    EXPECT_FALSE(p->waitForInputIdle()) << "a queued answer still counts as input";
    EXPECT_TRUE(drain(*p).empty()) << "the click waits behind the answer";
    EXPECT_EQ(p->messageBox("c", "t", MsgButtons::Ok, MsgIcon::Info), MsgAnswer::Ok);
    EXPECT_FALSE(p->waitForInputIdle());
    EXPECT_EQ(drain(*p), (std::vector<T>{T::LeftDown, T::LeftUp}));
    EXPECT_TRUE(p->waitForInputIdle());
    EXPECT_EQ(p->messageBox("c", "t", MsgButtons::OkCancel, MsgIcon::Stop), MsgAnswer::Ok) << "none left";
}

TEST(Headless, TextInputTakesQueuedTextOrIsCancelled) {
    // Everything after "type " is kept, including the '#'. A message box does not take typed text,
    // and once the text is used a second textInput returns false and leaves the string as it was.
    auto p = platformWith("next type 太郎 # kept\n");
    std::string text = "default";
    EXPECT_EQ(p->messageBox("c", "t", MsgButtons::YesNo, MsgIcon::None), MsgAnswer::Yes) << "text is no answer";
    ASSERT_TRUE(p->textInput("c", "name?", text));
    EXPECT_EQ(text, "太郎 # kept");
    text = "default";
    EXPECT_FALSE(p->textInput("c", "name?", text));
    EXPECT_EQ(text, "default");
}

TEST(Headless, RunLimitClosesOnEveryPollFromThenOn) {
    HeadlessOptions options = quiet();
    options.untilMs = 1000;
    // With untilMs at 1000, nothing comes out at 999 ms. From 1599 ms on, each poll returns
    // ConfirmedClose, even though a click was due at 1500 ms.
    auto p = platformWith("1500 click 1 1\n", options);
    p->sleep(999);
    Event e;
    EXPECT_FALSE(p->pollEvent(e));
    p->sleep(600);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(p->pollEvent(e));
        EXPECT_EQ(e.type, T::ConfirmedClose);
    }
}

// A frame of the given size filled with one colour.
struct Frame {
    int w, h, stride;
    std::vector<uint8_t> bits;
    // Rows are 24-bit B,G,R padded to a multiple of 4 bytes, with zero padding. For example, w = 5
    // gives (15+3)&~3 = 16.
    Frame(int w_, int h_, uint8_t b, uint8_t g, uint8_t r) : w(w_), h(h_), stride((w_ * 3 + 3) & ~3) {
        bits.assign(static_cast<size_t>(stride) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bits[y * stride + 3 * x] = b;
                bits[y * stride + 3 * x + 1] = g;
                bits[y * stride + 3 * x + 2] = r;
            }
    }
    PixelView view() const { return PixelView{bits.data(), w, h, stride}; }
};

// The B G R bytes of screen pixel (x, y) of a BMP file written by us.
std::string bmpPixel(const std::string& bmp, int width, int height, int x, int y) {
    size_t stride = (width * 3 + 3) & ~3;
    // The file keeps rows bottom-up after a 54-byte header, so y is flipped. For (1,1) in a 5x4
    // image the offset is 54 + 2*16 + 3 = 89.
    return bmp.substr(54 + (height - 1 - y) * stride + 3 * x, 3);
}

TEST(Headless, ShotsShowTheLastPresentedAreaWhenTheirTimeComes) {
    std::string dir = test::freshDir("headless_shots");
    HeadlessOptions options = quiet();
    // Shots are listed out of time order on purpose. Each one is written once the virtual clock
    // reaches its time, and the window starts black, as black.bmp shows at 0 ms.
    options.shots = {{300, dir + "/late.bmp"}, {0, dir + "/black.bmp"}, {100, dir + "/a.png"},
                     {200, dir + "/b.bmp"}};
    options.shotAtExit = dir + "/exit.bmp";
    auto p = platformWith("", options);
    p->openWindow(5, 4, "title");
    EXPECT_EQ(p->title(), "title");
    p->sleep(0);
    EXPECT_EQ(test::readFile(dir + "/black.bmp"), encodeBmp(Frame(5, 4, 0, 0, 0).view()));

    Frame red(5, 4, 0, 0, 255);
    // Only the given area of the frame reaches the window. The checks below find pixels (1,1) and
    // (2,2) red, while (3,2) and (1,3) stay black.
    p->present(red.view(), Rect{1, 1, 2, 2});
    p->sleep(99);
    struct stat st;
    EXPECT_NE(stat((dir + "/a.png").c_str(), &st), 0) << "written before its time";
    // Moving from 99 to 249 ms passes both 100 and 200, so both files appear in this one sleep.
    // The .png name gives a PNG signature.
    p->sleep(150);  // passes 100 and 200 at once
    EXPECT_EQ(test::readFile(dir + "/a.png").substr(1, 3), "PNG");
    std::string b = test::readFile(dir + "/b.bmp");
    EXPECT_EQ(bmpPixel(b, 5, 4, 1, 1), std::string("\0\0\xFF", 3));
    EXPECT_EQ(bmpPixel(b, 5, 4, 2, 2), std::string("\0\0\xFF", 3));
    EXPECT_EQ(bmpPixel(b, 5, 4, 3, 2), std::string(3, '\0')) << "outside the presented area";
    EXPECT_EQ(bmpPixel(b, 5, 4, 1, 3), std::string(3, '\0')) << "outside the presented area";

    p->present(Frame(5, 4, 9, 8, 7).view(), Rect{-10, -10, 100, 100});  // clipped to the window
    p->finish();
    // Calling finish twice leaves exit.bmp as the whole clipped frame. late.bmp, due at 300 ms, is
    // never written because the clock stopped at 249 ms.
    p->finish();
    EXPECT_EQ(test::readFile(dir + "/exit.bmp"), encodeBmp(Frame(5, 4, 9, 8, 7).view()));
    EXPECT_NE(stat((dir + "/late.bmp").c_str(), &st), 0) << "its time never came";

    p->resizeWindow(2, 2);
    EXPECT_EQ(p->window().width, 2);
    EXPECT_EQ(p->window().bits[0], 0) << "a resized window starts black";
}

TEST(Headless, TempDirIsPrivateAndRemovedWithThePlatform) {
    std::string dir, again;
    {
        // tempDir returns the same path on every call. The platform going out of scope removes the
        // folder, including files and subfolders the test wrote into it.
        auto p = platformWith("");
        dir = p->tempDir();
        again = p->tempDir();
        ASSERT_FALSE(dir.empty());
        test::writeFile(dir + "/sub/extracted.wav", "RIFF");
    }
    EXPECT_EQ(dir, again);
    EXPECT_NE(dir.find("/velmora-"), std::string::npos);
    struct stat st;
    EXPECT_NE(stat(dir.c_str(), &st), 0);
}

TEST(Headless, FactoryReportsAnUnreadableOrBadInputFile) {
    std::string dir = test::freshDir("headless_factory");
    HeadlessOptions options = quiet();
    std::string error;
    options.inputFile = dir + "/missing.txt";
    EXPECT_EQ(makeHeadlessPlatform(options, error), nullptr);
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
    test::writeFile(dir + "/bad.txt", "0 click 1 1\n1 wiggle\n");
    options.inputFile = dir + "/bad.txt";
    EXPECT_EQ(makeHeadlessPlatform(options, error), nullptr);
    EXPECT_EQ(error, dir + "/bad.txt:2: unknown event 'wiggle'");
    test::writeFile(dir + "/good.txt", "0 close\n");
    options.inputFile = dir + "/good.txt";
    auto p = makeHeadlessPlatform(options, error);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(drain(*p), std::vector<T>{T::Close});
}

TEST(Headless, TranscriptLinesAreKept) {
    auto p = platformWith("");
    // Lines are kept in the order they were given.
    p->transcript("messagebox: a | b");
    p->transcript("end");
    EXPECT_EQ(p->transcriptLines(), (std::vector<std::string>{"messagebox: a | b", "end"}));
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// The wall clock starts at the chosen time and moves with the virtual clock,
// across the end of a day, of February in a leap year and of a year.
TEST(Headless, WallClockFollowsTheVirtualClockFromItsStart) {
    // Without options the clock starts at 2000-01-01 00:00:00 and the seed is 1.
    HeadlessOptions options = quiet();
    EXPECT_EQ(platformWith("", options)->wallClock(), (WallClock{2000, 1, 1, 0, 0, 0}));
    EXPECT_EQ(platformWith("", options)->randomSeed(), 1u);
    options.clock = WallClock{2024, 2, 28, 23, 59, 58};
    options.seed = 77;
    auto p = platformWith("", options);
    EXPECT_EQ(p->randomSeed(), 77u);
    // 1999 ms from 23:59:58 shows only 23:59:59, because partial seconds are dropped. One more
    // millisecond crosses into February 29 of leap year 2024, and a full day (86,400,000 ms) later
    // it is March 1.
    p->sleep(1999);
    EXPECT_EQ(p->wallClock(), (WallClock{2024, 2, 28, 23, 59, 59}));
    p->sleep(1);
    EXPECT_EQ(p->wallClock(), (WallClock{2024, 2, 29, 0, 0, 0}));
    p->sleep(86400u * 1000u);
    EXPECT_EQ(p->wallClock(), (WallClock{2024, 3, 1, 0, 0, 0}));
    options.clock = WallClock{2026, 12, 31, 23, 59, 59};
    auto q = platformWith("", options);
    q->sleep(1000);
    EXPECT_EQ(q->wallClock(), (WallClock{2027, 1, 1, 0, 0, 0}));
}

TEST(WallClockText, ParsesOnlyRealDatesAndTimes) {
    // Only the exact form YYYY-MM-DDTHH:MM:SS with two-digit fields is accepted. Rejected are: a
    // missing or wrong separator, a short field, month 13, February 29 in a non-leap year, April
    // 31, hour 24, minute or second 60, a year before 1970, letters, a sign and a trailing Z.
    EXPECT_EQ(parseWallClock("2026-12-13T03:04:05"), (WallClock{2026, 12, 13, 3, 4, 5}));
    EXPECT_EQ(parseWallClock("2024-02-29T23:59:59"), (WallClock{2024, 2, 29, 23, 59, 59}));
    for (const char* bad : {"", "2026-12-13", "2026-12-13 03:04:05", "2026-12-13T03:04:5", "2026-13-01T00:00:00",
                            "2025-02-29T00:00:00", "2026-04-31T00:00:00", "2026-12-13T24:00:00",
                            "2026-12-13T23:60:00", "2026-12-13T23:00:60", "1969-12-31T23:59:59",
                            "2026-1a-13T03:04:05", "+026-12-13T03:04:05", "2026-12-13T03:04:05Z"})
        EXPECT_EQ(parseWallClock(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace vm

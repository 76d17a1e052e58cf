/*
 * Tests choosing commands (select, selnum, selgosub, csel), button waits and the lookback view in
 * a timed headless run. Each test passes a script body, and sometimes a define section, to runText
 * together with a lambda that queues timed input events and probes on the TimedPlatform. Probes
 * run at their time during the run and read the frame being shown, while the assertions afterwards
 * check variables, logged lines and error texts. Times are milliseconds of the run, and positions
 * are pixels of the default text window, whose lines lineY turns into y values.
 */
#include <gtest/gtest.h>

#include "platform/common/image_write.h"
#include "platform/common/sjis.h"
#include "test_support.h"
#include "text/text_window.h"
#include "text_run.h"

namespace vm::test {
namespace {

constexpr uint32_t kStart = 505;  // the game phase starts here

// Queues one event of the given type at time t. value carries the wheel step (120 away, -120
// towards) or a character code, as the tests below use it.
void at(TimedPlatform& p, uint32_t t, Event::Type type, int x = 0, int y = 0, int value = 0) {
    Event ev;
    ev.type = type;
    ev.x = x;
    ev.y = y;
    ev.value = value;
    p.input.push_back({t, ev});
}

// Moves the pointer first so it is over the point before the press. All three events share time t
// and are queued in this order.
void clickAt(TimedPlatform& p, uint32_t t, int x, int y) {
    at(p, t, Event::Type::MouseMove, x, y);
    at(p, t, Event::Type::LeftDown, x, y);
    at(p, t, Event::Type::LeftUp, x, y);
}

// The middle of text line `line` of the default window (26-pixel cells every 28).
int lineY(int line) { return 16 + 28 * line + 12; }

// Whether some pixel of the frame inside (x, y, w, h) has this colour's look:
// the channels above 200 where the colour has 0xFF, below 80 where it has 0.
bool frameShows(Engine& e, int x, int y, int w, int h, uint32_t rgb) {
    // The image is read without bounds checks, so the rectangle must lie inside the frame.
    const DibImage& img = e.frame.shown().image;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Pixels are three bytes each, stored blue, green, red, so c puts them back in red,
            // green, blue order.
            const uint8_t* p = img.row(j) + 3 * i;
            const int c[3] = {p[2], p[1], p[0]};
            bool match = true;
            for (int k = 0; k < 3; ++k) {
                // k = 0, 1, 2 shift by 16, 8 and 0, picking red, green and blue. For 0x0000FF a
                // pixel matches with red < 80, green < 80 and blue > 200. Any channel that is not
                // 0xFF must be below 80.
                const bool full = (rgb >> (16 - 8 * k) & 0xFF) == 0xFF;
                match &= full ? c[k] > 200 : c[k] < 80;
            }
            if (match) return true;
        }
    return false;
}

// Each label leaves its own number in %1. *skipped leaves 9, so a wrongly chosen empty item would
// show up.
const char* kBranches =
    "*one\nmov %1,1\nend\n"
    "*skipped\nmov %1,9\nend\n"
    "*two\nmov %1,2\nend\n";

TEST(Selection, AClickOnALineChoosesTheItemDrawnThereAndEmptyItemsAreLeftOut) {
    const std::string body = std::string("select \"いち\",*one,\"\",*skipped,\n  \"に\",*two\n") + kBranches;
    const struct {
        int line;
        int32_t chosen;
    } cases[] = {{0, 1}, {1, 2}};
    for (const auto& c : cases) {
        // x 40 falls inside the first character cells. The y is the middle of the case's line.
        TextRun run = runText(body, "", [&](TimedPlatform& p, Engine&) { clickAt(p, 1000, 40, lineY(c.line)); });
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.intVar(1), c.chosen) << "line " << c.line;
        EXPECT_EQ(run.lines("select:"), std::vector<std::string>{"select: いち | に"});
    }
    // Outside every item (right of the text, and the third line) nothing is chosen.
    TextRun outside = runText(body, "", [](TimedPlatform& p, Engine&) {
        clickAt(p, 1000, 200, lineY(0));
        clickAt(p, 1100, 40, lineY(2));
    });
    EXPECT_EQ(outside.intVar(1), 0);
    EXPECT_FALSE(outside.lines("idle:").empty());
}

TEST(Selection, SelnumGivesTheIndexAmongAllItemsAndSelgosubReturns) {
    TextRun num = runText("selnum %2,\"a\",\"\",\"c\"", "", [](TimedPlatform& p, Engine&) { clickAt(p, 1000, 30, lineY(1)); });
    EXPECT_EQ(num.intVar(2), 2);

    // The chosen item calls *sub, which sets %1 to 7. Its return comes back after selgosub, so mov
    // %3,5 runs too.
    TextRun sub = runText("selgosub \"a\",*sub\nmov %3,5\nend\n*sub\nmov %1,7\nreturn", "",
                          [](TimedPlatform& p, Engine&) { clickAt(p, 1000, 30, lineY(0)); });
    EXPECT_EQ(sub.error, "");
    EXPECT_EQ(sub.intVar(1), 7);
    EXPECT_EQ(sub.intVar(3), 5);
}

TEST(Selection, DownKeysMoveThePointerAndEnterChooses) {
    TextRun run = runText(std::string("select \"いち\",*one,\"に\",*two\n") + kBranches, "", [](TimedPlatform& p, Engine&) {
        // After two Down presses the pointer rests on the second item. The carriage return sent as
        // a Char event chooses it, giving 2.
        key(p, 1000, key::Down, 20);
        key(p, 1200, key::Down, 20);
        at(p, 1400, Event::Type::Char, 0, 0, '\r');
    });
    EXPECT_EQ(run.intVar(1), 2);
}

TEST(Selection, TheItemUnderThePointerIsDrawnInTheOnColourTheOthersInTheOff) {
    bool checked = false;
    TextRun run = runText(std::string("select \"いち\",*one,\"に\",*two\n") + kBranches, "selectcolor #ff0000,#0000ff\n",
                          [&](TimedPlatform& p, Engine& e) {
                              at(p, 1000, Event::Type::MouseMove, 30, lineY(1));
                              p.probes.push_back({1100, [&] {
                                                      checked = true;
                                                      EXPECT_TRUE(frameShows(e, 21, 16, 52, 26, 0x0000FF));
                                                      EXPECT_FALSE(frameShows(e, 21, 16, 52, 26, 0xFF0000));
                                                      EXPECT_TRUE(frameShows(e, 21, 44, 52, 26, 0xFF0000));
                                                  }});
                              clickAt(p, 1200, 30, lineY(1));
                          });
    // Guards that the probe ran at all, since its expectations would otherwise pass silently.
    EXPECT_TRUE(checked);
    EXPECT_EQ(run.intVar(1), 2);
    // The frame is given back: no trace of the selection colours.
    EXPECT_FALSE(frameShows(*run.engine, 21, 16, 52, 60, 0xFF0000));
}

// The test expects csel to run *customsel. There the item count 2 goes to %5 and item 1's text to
// $1, and items 0 and 1 become buttons 10 and 11 at y 200 and 240. A click at 110,250 hits button
// 11, and cselgoto 11-10 = 1 continues at *no.
TEST(Csel, TheCustomRoutineDrawsTextButtonsAndCselgotoContinues) {
    const std::string body =
        "csel \"はい\",*yes,\"いいえ\",*no\n"
        "*customsel\ngetcselnum %5\ngetcselstr $1,1\n"
        "cselbtn 0,10,100,200\ncselbtn 1,11,100,240\nbtnwait %2\ncselgoto %2-10\n"
        "*yes\nmov %1,1\nend\n*no\nmov %1,2\nend\n";
    // y 250 falls inside the second button's text at y 240, not the first at 200.
    TextRun run = runText(body, "", [](TimedPlatform& p, Engine&) { clickAt(p, 1000, 110, 250); });
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.intVar(5), 2);
    EXPECT_EQ(sjisToUtf8(run.engine->vars.getStr(1)), "いいえ");
    EXPECT_EQ(run.intVar(2), 11);
    EXPECT_EQ(run.intVar(1), 2);
}

// Button 1 at 100,100 (50 × 50), button 2 at 300,100.
const char* kTwoButtons = "btndef \"\"\nbtn 1,100,100,50,50,0,0\nbtn 2,300,100,50,50,0,0\n";

// define goes into the define section and settings runs just before btnwait. Without a switch,
// codes such as -19 for Enter or -43 for a cursor key are not returned.
TEST(ButtonWait, EveryKindOfResult) {
    using Setup = std::function<void(TimedPlatform&)>;
    const struct {
        const char* name;
        const char* define;
        const char* settings;
        Setup input;
        int32_t result;
    } cases[] = {
        {"click", "", "", [](TimedPlatform& p) { clickAt(p, 1000, 320, 120); }, 2},
        {"outside", "", "", [](TimedPlatform& p) { clickAt(p, 1000, 10, 400); }, 0},
        {"right click", "", "", [](TimedPlatform& p) { click(p, 1000, true); }, -1},
        {"wheel away", "usewheel\n", "", [](TimedPlatform& p) { at(p, 1000, Event::Type::Wheel, 0, 0, 120); }, -2},
        {"wheel towards", "usewheel\n", "", [](TimedPlatform& p) { at(p, 1000, Event::Type::Wheel, 0, 0, -120); }, -3},
        {"time-out", "", "btntime 300\n", [](TimedPlatform&) {}, -2},
        {"time-out with the wheel", "usewheel\n", "btntime 300\n", [](TimedPlatform&) {}, -5},
        {"Enter switch", "", "getenter\n", [](TimedPlatform& p) { key(p, 1000, key::Return, 20); }, -19},
        {"F3 switch", "", "getfunction\n", [](TimedPlatform& p) { key(p, 1000, key::F3, 20); }, -23},
        {"cursor switch", "", "getcursor\n", [](TimedPlatform& p) { key(p, 1000, key::Left, 20); }, -43},
        {"Escape", "useescspc\n", "", [](TimedPlatform& p) { key(p, 1000, key::Escape, 20); }, -10},
        {"mouse over", "", "getmouseover 2,2\n", [](TimedPlatform& p) { at(p, 1000, Event::Type::MouseMove, 310, 110); }, 2},
        {"masked", "", "maskbtn 1\n", [](TimedPlatform& p) {
             // With maskbtn 1 a click on button 1 ends the wait with 0 instead of 1.
             clickAt(p, 1000, 110, 110);
         }, 0},
        {"area", "", "btnarea 200\n", [](TimedPlatform& p) { clickAt(p, 1000, 110, 110); }, 0},
    };
    // Each case is a fresh run. getbtntimer %2 runs after btnwait only to show that the script
    // goes on without an error.
    for (const auto& c : cases) {
        // The wheel and keys without their switch end nothing: a click follows.
        TextRun run = runText(std::string(kTwoButtons) + c.settings + "btnwait %1\ngetbtntimer %2", c.define,
                              [&](TimedPlatform& p, Engine&) { c.input(p); });
        EXPECT_EQ(run.error, "") << c.name;
        EXPECT_EQ(run.intVar(1), c.result) << c.name;
    }
}

TEST(ButtonWait, WithoutTheirSwitchTheWheelAndKeysEndNothing) {
    // Without usewheel, getenter or useescspc, none of the first three inputs end the wait. Only
    // the click on button 1 at 1300 does, giving 1.
    TextRun run = runText(std::string(kTwoButtons) + "btnwait %1", "", [](TimedPlatform& p, Engine&) {
        at(p, 1000, Event::Type::Wheel, 0, 0, 120);
        key(p, 1100, key::Return, 20);
        key(p, 1200, key::Escape, 20);
        clickAt(p, 1300, 110, 110);
    });
    EXPECT_EQ(run.intVar(1), 1);
}

// A BMP of w × h pixels: the left half one colour, the right half another.
void writeHalves(const std::string& path, int w, int h, uint32_t left, uint32_t right) {
    // Each row is padded to a multiple of four bytes. For w = 80 that is 240, already a multiple.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t rgb = x < w / 2 ? left : right;
            uint8_t* p = bits.data() + static_cast<size_t>(y) * stride + 3 * x;
            // Bytes are stored blue, green, red: the low byte of rgb is blue and rgb >> 16 is red.
            p[0] = rgb & 0xFF;
            p[1] = rgb >> 8 & 0xFF;
            p[2] = rgb >> 16;
        }
    writeFile(path, encodeBmp(PixelView{bits.data(), w, h, stride}));
}

TEST(ButtonWait, HoverLooksOfPictureAndSpriteButtonsAndTheirWayBack) {
    // Picture button 1 at 100,100 takes its look from the green half of the
    // button picture; sprite button 2 at 300,100 turns from red cell 0 to blue cell 1.
    std::vector<std::pair<const char*, bool>> seen;
    TextRun run = runText("btndef \"look.bmp\"\nbtn 1,100,100,40,40,0,0\nlsp 5,\":c/2,0,3;cells.bmp\",300,100\nprint 1\n"
                          "spbtn 5,2\nbtnwait %1",
                          "", [&](TimedPlatform& p, Engine& e) {
                              // The pictures are written from the setup lambda, before the script
                              // reaches btndef and lsp.
                              writeHalves(e.gameDir + "/look.bmp", 80, 40, 0x00FF00, 0x000000);
                              writeHalves(e.gameDir + "/cells.bmp", 80, 40, 0xFF0000, 0x0000FF);
                              // what, picture and rgb are captured by value because the probe runs
                              // after look returns. p, e and seen live until runText returns. The
                              // 30 × 30 area starts 5 pixels inside the button.
                              auto look = [&](uint32_t t, const char* what, bool picture, uint32_t rgb) {
                                  p.probes.push_back({t, [&, what, picture, rgb] {
                                                          const int x = picture ? 100 : 300;
                                                          seen.push_back({what, frameShows(e, x + 5, 105, 30, 30, rgb)});
                                                      }});
                              };
                              look(900, "picture before", true, 0x00FF00);
                              look(900, "sprite before", false, 0xFF0000);
                              at(p, 1000, Event::Type::MouseMove, 110, 110);
                              look(1050, "picture hovered", true, 0x00FF00);
                              at(p, 1100, Event::Type::MouseMove, 310, 110);
                              look(1150, "picture left", true, 0x00FF00);
                              look(1150, "sprite hovered", false, 0x0000FF);
                              at(p, 1200, Event::Type::MouseMove, 500, 400);
                              look(1250, "sprite left", false, 0xFF0000);
                              // The right click ends btnwait with -1 once the hover checks are
                              // done.
                              click(p, 1300, true);
                          });
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.intVar(1), -1);
    // The picture button shows green only while hovered. The sprite shows red before and after and
    // blue while hovered.
    const std::vector<std::pair<const char*, bool>> expected = {
        {"picture before", false}, {"sprite before", true},   {"picture hovered", true},
        {"picture left", false},   {"sprite hovered", true}, {"sprite left", true}};
    EXPECT_EQ(seen, expected);
}

TEST(ButtonWait, AZeroKeepsTheTableAPositiveResultEmptiesIt) {
    // The click outside yields 0 and keeps the buttons, so the second click on button 1 yields 1.
    // That result empties the table, so the same click then yields 0.
    TextRun run = runText(std::string(kTwoButtons) + "btnwait %1\nbtnwait %2\nbtnwait %3", "", [](TimedPlatform& p, Engine&) {
        clickAt(p, 1000, 10, 400);
        clickAt(p, 1100, 110, 110);
        clickAt(p, 1200, 110, 110);
    });
    EXPECT_EQ(run.intVar(1), 0);
    EXPECT_EQ(run.intVar(2), 1);
    EXPECT_EQ(run.intVar(3), 0);
}

TEST(ButtonWait, BtndefResetsTheSwitchesButKeepsWheelAndEscape) {
    // getenter and btntime come before btndef, which resets them. Return at 1000 therefore ends
    // nothing and no 100 ms time-out fires. usewheel from the define section stays, so the wheel
    // towards gives -3.
    TextRun run = runText(std::string("getenter\nbtntime 100\n") + kTwoButtons + "btnwait %1", "usewheel\n",
                          [](TimedPlatform& p, Engine&) {
                              key(p, 1000, key::Return, 20);
                              at(p, 1100, Event::Type::Wheel, 0, 0, -120);
                          });
    EXPECT_EQ(run.intVar(1), -3);
}

TEST(ButtonWait, DelbtnDisablesEveryEntryOfThatNumber) {
    // Two entries share number 5 and delbtn 5 disables both, so clicks on them yield 0. Button 6
    // still yields 6.
    TextRun run = runText("btndef \"\"\nbtn 5,0,0,50,50,0,0\nbtn 5,100,0,50,50,0,0\nbtn 6,200,0,50,50,0,0\ndelbtn 5\nbtnwait %1\nbtnwait %2\nbtnwait %3",
                          "", [](TimedPlatform& p, Engine&) {
                              clickAt(p, 1000, 10, 10);
                              clickAt(p, 1100, 110, 10);
                              clickAt(p, 1200, 210, 10);
                          });
    EXPECT_EQ(run.intVar(1), 0);
    EXPECT_EQ(run.intVar(2), 0);
    EXPECT_EQ(run.intVar(3), 6);
}

TEST(ButtonWait, TheFiveHundredTwelfthButtonIsFatal) {
    // 511 definitions pass and the 512th stops the run with the overflow error.
    TextRun ok = runText("btndef \"\"\nfor %1=1 to 511\nbtn %1,0,0,1,1,0,0\nnext");
    EXPECT_EQ(ok.error, "");
    TextRun over = runText("btndef \"\"\nfor %1=1 to 512\nbtn %1,0,0,1,1,0,0\nnext");
    EXPECT_EQ(over.error, "エラー: ボタン定義がオーバーフローしました。btndef命令は適切に使われていますか？");
}

TEST(Lookback, OpenedByTheWheelPagedBackAndClosed) {
    int opened = 0;
    bool closedClean = false;
    // The three clicks pass the three "\" waits. Two wheel steps away open the lookback and page
    // further back, and both probes see the red lookback colour in the first cell. Down, then a
    // wheel step towards, closes it. The last click passes "@".
    TextRun run = runText("一\\\n二\\\n三\\\n四@\ngetlog $1,1\ngetlog $2,3\ncheckpage %1,3\ncheckpage %2,4", "lookbackcolor #ff0000\n",
                          [&](TimedPlatform& p, Engine& e) {
                              click(p, 1000);
                              click(p, 1100);
                              click(p, 1200);
                              at(p, 1300, Event::Type::Wheel, 0, 0, 120);
                              // opened adds the bool, so it reaches 2 only if both probes see red.
                              p.probes.push_back({1350, [&] { opened += frameShows(e, 21, 16, 26, 26, 0xFF0000); }});
                              at(p, 1400, Event::Type::Wheel, 0, 0, 120);
                              p.probes.push_back({1450, [&] { opened += frameShows(e, 21, 16, 26, 26, 0xFF0000); }});
                              key(p, 1500, key::Down, 20);
                              at(p, 1600, Event::Type::Wheel, 0, 0, -120);
                              p.probes.push_back({1650, [&] { closedClean = !frameShows(e, 21, 16, 200, 100, 0xFF0000); }});
                              click(p, 1700);
                          });
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(closedClean);
    // getlog counts back from the newest page: $1 gets "三" for 1 and $2 gets "一" for 3. checkpage
    // gives 1 for 3 pages and 0 for 4.
    EXPECT_EQ(run.lines("lookback:"), std::vector<std::string>{"lookback: 3 pages"});
    EXPECT_EQ(sjisToUtf8(run.engine->vars.getStr(1)), "三");
    EXPECT_EQ(sjisToUtf8(run.engine->vars.getStr(2)), "一");
    EXPECT_EQ(run.intVar(1), 1);
    EXPECT_EQ(run.intVar(2), 0);
}

TEST(Choices, ErrorTexts) {
    const struct {
        const char* body;
        const char* error;
    } cases[] = {
        {"btnwait $1", "構文エラー: btnwaitの第一引数は数字変数です。"},
        {"textbtnwait $1", "構文エラー: textbtnwaitの第一引数は数字変数です。"},
        {"tbtnwait $1", "構文エラー: tbtnwaitの第一引数は数字変数です。"},
        {"getbtntimer $1", "構文エラー: getbtntimerの第一引数は数字変数です。"},
        {"isdown $1", "構文エラー: isdownの引数は数字変数です。"},
        {"gettextbtnstr %1,1", "構文エラー: gettextbtnstrの第１引数は文字変数です。"},
        {"selnum $1,\"a\"", "構文エラー: selnumの第一引数は数値変数です。"},
        {"getcselnum $1", "構文エラー: getcselnumの第一引数は数字変数です。"},
        {"getcselstr %1,0", "構文エラー: getcselstrの第一引数は文字変数です。"},
        {"getlog %1,1", "構文エラー: getlogの引数は文字変数です。"},
        {"getlogtext %1,1", "構文エラー: getlogtextの引数は文字変数です。"},
        {"gettext %1", "構文エラー: gettextの引数は文字変数です。"},
        {"checkpage $1,1", "構文エラー: checkpageの第一引数は数字変数です。"},
    };
    // Each body on its own stops at its first command with the syntax error.
    for (const auto& c : cases) EXPECT_EQ(runText(c.body).error, c.error) << c.body;
    const struct {
        const char* define;
        const char* error;
    } defines[] = {
        {"selectcolor ff0000,#000000", "エラー: selectcolorのパラメータが違います。"},
        {"menuselectcolor #ffffff,#000000,1", "エラー: menuselectcolorのパラメータが違います。"},
        {"lookbackcolor 1", "エラー: lookbackcolorのパラメータは#rrggbbの色指定です。"},
    };
    // These commands are given as the define section, the second argument of runText.
    for (const auto& d : defines) EXPECT_EQ(runText("", std::string(d.define) + "\n").error, d.error) << d.define;
}

}  // namespace
}  // namespace vm::test

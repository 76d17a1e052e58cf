#include <gtest/gtest.h>

#include "platform/common/sjis.h"
#include "text/text_window.h"
#include "text_run.h"

namespace vm::test {
namespace {

// The game phase starts 505 ms into a run (the window's 500 ms, the
// restart's 5 ms); text begins right then.
constexpr uint32_t kTextStart = 505;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(TextDisplay, TypesOneCharacterPerSpeedStep) {
    struct Case {
        const char* text;
        uint32_t probe;  // ms after the text starts
        const char* shown;
    } cases[] = {
        {"あいうえおかきくけこ", 0, "あ"},
        {"あいうえおかきくけこ", 50, "あいう"},
        {"!s40あいうえおかきくけこ", 50, "あい"},
        {"!s100あいうえおかきくけこ", 250, "あいう"},
        {"!s0あいうえおかきくけこ", 1, "あいうえおかきくけこ\n"},
    };
    for (const Case& c : cases) {
        std::string shown;
        int inked = 0;  // cells of line 0 showing text, counted from the left
        TextRun run = runText(std::string(c.text) + "\nwait 1000", "", [&](TimedPlatform& p, Engine& e) {
            p.probeAt = kTextStart + std::max<uint32_t>(c.probe, 1);
            p.probe = [&] {
                shown = sjisToUtf8(e.text.log.pageText(0));
                while (inked < 23 && cellHasInk(e, inked, 0)) ++inked;
            };
        });
        EXPECT_EQ(run.error, "") << c.text;
        EXPECT_EQ(shown, c.shown) << c.text << " at " << c.probe;
        int chars = 0;
        for (char ch : std::string(c.shown)) chars += (static_cast<unsigned char>(ch) & 0xC0) == 0xC0;
        EXPECT_EQ(inked, chars) << c.text << " at " << c.probe;
    }
}

TEST(TextDisplay, ClickDuringTypingShowsTheRestAtOnce) {
    std::string shown;
    TextRun run = runText("あいうえおかきくけこ\nwait 100", "", [&](TimedPlatform& p, Engine& e) {
        click(p, kTextStart + 30);
        p.probeAt = kTextStart + 34;
        p.probe = [&] { shown = sjisToUtf8(e.text.log.pageText(0)); };
    });
    EXPECT_EQ(shown, "あいうえおかきくけこ\n");
}

TEST(TextDisplay, SkipKeyAndClickskippagePassOverTheRest) {
    std::string shown;
    TextRun held = runText("あいうえおかきくけこ\nwait 100", "", [&](TimedPlatform& p, Engine& e) {
        key(p, kTextStart + 1, key::Ctrl, 1000);
        p.probeAt = kTextStart + 6;
        p.probe = [&] { shown = sjisToUtf8(e.text.log.pageText(0)); };
    });
    EXPECT_EQ(shown, "あいうえおかきくけこ\n");

    // A click while typing passes the page's remaining "@" waits, not its "\".
    TextRun skipped = runText("あいう@え@お\\か", "clickskippage\n", [](TimedPlatform& p, Engine&) {
        click(p, kTextStart + 10);
        click(p, 3000);
    });
    EXPECT_EQ(skipped.lines("wait:"), std::vector<std::string>{"wait: \\"});
    EXPECT_EQ(pageText(skipped), "か\n");
}

TEST(TextDisplay, VerticalWritingRunsDownTheCellsAndWrapsAtTheLineLength) {
    bool firstCellInked = false;
    TextRun run = runText("tateyoko 1\n" + repeat("あ", 17) + "\nwait 10", "", [&](TimedPlatform& p, Engine& e) {
        // The 17th character is drawn at 505 + 16 x 20 ms, at the top of the next line.
        p.probeAt = 840;
        p.probe = [&] {
            firstCellInked = cellHasInk(e, 0, 0) && cellHasInk(e, 15, 0) && cellHasInk(e, 0, 1) && !cellHasInk(e, 1, 1);
        };
    });
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(pageText(run), repeat("あ", 16) + "\\あ\n");
    EXPECT_TRUE(firstCellInked);
    EXPECT_EQ(cellPosition(run.engine->text.window, 0, 0).x, 21 + 22 * 26);
}

// With 23 cells a line, 22 characters leave one cell; what follows decides
// whether the line breaks before it.
TEST(TextDisplay, BreaksLinesByTheForbiddenTables) {
    const std::string full = repeat("ア", 22);
    struct Case {
        std::string text, logged;
    } cases[] = {
        {full + "あい", full + "あ\\い\n"},
        // An opening bracket never ends a line.
        {full + "「あ」", full + "\\「あ」\n"},
        // A comma never starts one: the character before it moves down too.
        {full + "あ、い", full + "\\あ、い\n"},
        // A chain of such characters stays with the character before it.
        {repeat("ア", 21) + "あ、、い", repeat("ア", 21) + "\\あ、、い\n"},
        {repeat("ア", 21) + "あ」。", repeat("ア", 21) + "\\あ」。\n"},
    };
    for (const Case& c : cases) {
        TextRun run = runText(c.text);
        EXPECT_EQ(run.error, "") << c.text;
        EXPECT_EQ(pageText(run), c.logged) << c.text;
    }
}

TEST(TextDisplay, SetkinsokuReplacesAndAddkinsokuExtendsTheTables) {
    const std::string full = repeat("ア", 22);
    TextRun replaced = runText(full + "あ、", "setkinsoku \"ー\",\"\"\n");
    EXPECT_EQ(pageText(replaced), full + "あ\\、\n");
    TextRun added = runText(full + "あか", "addkinsoku \"か\",\"\"\n");
    EXPECT_EQ(pageText(added), full + "\\あか\n");
}

TEST(TextDisplay, ClickCharactersInsertWaits) {
    struct Case {
        const char* text;
        int waits;
    } cases[] = {
        {"あ。い", 1},
        {"あ。い。", 2},
        {"あ。。い", 1},   // only the second of two in a row
        {"あ_。い", 0},    // "_" exempts the character
        {"あ。@い", 1},    // an explicit wait follows directly
        {"あ_@い@", 1},    // "_" drops a wait
        {"あ、い", 1},
    };
    for (const Case& c : cases) {
        TextRun run = runText(std::string("autoclick 10\n") + c.text, "clickstr \"。、\",0\n");
        EXPECT_EQ(run.error, "") << c.text;
        EXPECT_EQ(static_cast<int>(run.lines("wait:").size()), c.waits) << c.text;
    }
}

TEST(TextDisplay, ClickCharacterNearThePageEndWaitsForThePage) {
    // clickstr's line count: on the last two lines "。" waits as "\" does.
    TextRun run = runText("autoclick 10\n" + repeat("あ\n", 13) + "い。う\nえ。お", "clickstr \"。\",2\n");
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.lines("wait:"), (std::vector<std::string>{"wait: @", "wait: \\"}));
}

TEST(TextDisplay, NumbersLinksAndColoursThem) {
    TextRun run = runText("<リンク>と<12あい>と<う>");
    ASSERT_EQ(run.error, "");
    const auto& links = run.engine->text.display.links;
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].id, 1);
    EXPECT_EQ(sjisToUtf8(links[0].text), "リンク");
    EXPECT_EQ(links[0].left, 21);
    EXPECT_EQ(links[0].right, 21 + 3 * 26 - 1);
    EXPECT_EQ(links[1].id, 12);
    EXPECT_EQ(links[2].id, 12);  // an explicit number is not counted on
    EXPECT_EQ(pageText(run), "リンクとあいとう\n");
    const TextWindow& w = run.engine->text.window;
    EXPECT_EQ((w.textRed << 16) | (w.textGreen << 8) | w.textBlue, 0xFFFFFF);
}

TEST(TextDisplay, TimedWaitsAndSpeedInTheText) {
    struct Case {
        const char* text;
        bool clickAt100;
        int32_t elapsed;
    } cases[] = {
        {"!w300", false, 300},
        {"!w300", true, 300},  // "!w" is not shortened by clicks
        {"!d300", false, 300},
        {"!d300", true, 102},  // ended by the click's release, one 2 ms poll after the press
        {"!s50あい", false, 50 + 50},
    };
    for (const Case& c : cases) {
        TextRun run = runText(std::string("resettimer:") + c.text + "\ngettimer %1", "",
                              [&](TimedPlatform& p, Engine&) {
                                  if (c.clickAt100) click(p, kTextStart + 100);
                              });
        EXPECT_EQ(run.error, "") << c.text;
        EXPECT_EQ(run.intVar(1), c.elapsed) << c.text;
    }
}

TEST(TextDisplay, InlineAssignmentsAndTheirErrors) {
    TextRun run = runText("{%3,42, $2,abc , %4,-7}あ");
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.intVar(3), 42);
    EXPECT_EQ(run.intVar(4), -7);
    EXPECT_EQ(run.engine->vars.getStr(2), "abc ");
    for (const char* bad : {"{%3}あ", "{#3,1}あ", "{%3,x}"}) {
        TextRun failed = runText(bad);
        EXPECT_EQ(failed.error, "エラー: 表示文中の{}の指定が間違っています。") << bad;
    }
}

TEST(TextDisplay, SlashJoinsLinesAndMustEndTheText) {
    TextRun joined = runText("あ/\nい");
    EXPECT_EQ(pageText(joined), "あい\n");
    TextRun bad = runText("あ/い");
    EXPECT_EQ(bad.error, "エラー: 表示文中の、/の次は改行文字でなければなりません。");
}

TEST(TextDisplay, RubyIsLoggedAndWidensItsBase) {
    TextRun narrow = runText("(漢字/かんじ)だ");
    EXPECT_EQ(pageText(narrow), "(漢字/かんじ)だ\n");
    // Six ruby characters of 13 pixels over one base character of 26: the
    // base moves right by half the extra, the line by all of it.
    std::string probe;
    TextRun wide = runText("(字/かんじかんじ)だ", "", [&](TimedPlatform& p, Engine& e) {
        // After the base's delay (20 ms) the ruby is done and "だ" drawn.
        p.probeAt = kTextStart + 25;
        p.probe = [&] { probe = std::to_string(e.text.window.column); };
    });
    EXPECT_EQ(wide.error, "");
    EXPECT_EQ(probe, "3");
}

TEST(TextDisplay, LinePage2EndsLinesWithClickOrPageWaits) {
    TextRun run = runText("autoclick 10\n" + repeat("あ\n", 16), "linepage2 2\n");
    ASSERT_EQ(run.error, "");
    std::vector<std::string> waits = run.lines("wait:");
    ASSERT_EQ(waits.size(), 16u);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(waits[i], "wait: @") << i;
    EXPECT_EQ(waits[14], "wait: \\");
    EXPECT_EQ(waits[15], "wait: @");  // a new page has begun
}

TEST(TextDisplay, TextgosubTakesEachWaitAndTexecFinishesIt) {
    TextRun run = runText("あ@い\\\nう\nend\n*hook\ninc %1\nispage %2\nadd %3,%2\ntexec\nreturn", "textgosub *hook\n");
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.lines("text:"), (std::vector<std::string>{"text: あ@", "text: い\\", "text: う"}));
    EXPECT_EQ(run.intVar(1), 2);
    EXPECT_EQ(run.intVar(3), 1);  // one page wait among the two
    EXPECT_EQ(pageText(run, 1), "あい");
    EXPECT_EQ(pageText(run), "う\n");
    EXPECT_TRUE(run.lines("wait:").empty());  // the routine waits, not the engine
}

TEST(TextDisplay, TextgosubRereadsTheLineAfterAnInsertedWait) {
    TextRun run = runText("あ。い\nend\n*hook\ninc %1\nreturn", "textgosub *hook\nclickstr \"。\",0\n");
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.lines("text:"), (std::vector<std::string>{"text: あ。い", "text: い"}));
    EXPECT_EQ(run.intVar(1), 1);
    EXPECT_EQ(pageText(run), "あ。い\n");
}

TEST(TextDisplay, AFullPageIsFatal) {
    TextRun fits = runText(repeat("あ\n", 15));
    EXPECT_EQ(fits.error, "");
    for (const std::string& text : {repeat("あ\n", 16), repeat("あ", 23 * 16)}) {
        TextRun full = runText(text);
        EXPECT_EQ(full.error, "エラー: 文字が枠をはみ出してしまいました。");
    }
}

TEST(TextDisplay, PageWaitEndsTheLogPageAndClearsTheWindow) {
    std::string before;
    TextRun run = runText("あ@い\\う", "", [&](TimedPlatform& p, Engine&) {
        click(p, 1000);
        click(p, 2000);
    });
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.lines("wait:"), (std::vector<std::string>{"wait: @", "wait: \\"}));
    EXPECT_EQ(pageText(run, 1), "あい");
    EXPECT_EQ(pageText(run), "う\n");
    EXPECT_EQ(run.engine->text.window.line, 1);
}

TEST(TextDisplay, VariablesInTextAndBlankLines) {
    TextRun run = runText("mov %0,-45\n%0円\n  \nい");
    EXPECT_EQ(pageText(run), "－４５円\nい\n");
}

}  // namespace
}  // namespace vm::test

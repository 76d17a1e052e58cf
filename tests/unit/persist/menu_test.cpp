// The right-click menu with its save and load screens, driven by queued
// input: right clicks open it, "choose N" picks lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "persist_fixture.h"
#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "test_support.h"
#include "text/system_menu.h"

namespace vm::test {

namespace {

// One step of the player: a right click, or "choose N" on the menu on screen.
struct Step {
    Event event;
    int pick = 0;
};
Step rightClick() { return Step{Event{Event::Type::RightUp, 10, 10}}; }
Step choose(int n) { return Step{Event{}, n}; }

const char* const kMenuGame =
    "*define\nrmenu \"セーブ\",save,\"ロード\",load,\"リセット\",reset\nsavenumber 3\ngame\n"
    "*start\ntextspeed 0\n最初のページ\\\nmov %1,%1+1\n二ページ目@\nend\n";

// Runs a game in `dir` with the events; stops where input runs out.
ScriptRun playGame(const std::string& dir, const std::string& script, std::initializer_list<Step> steps) {
    writeFile(dir + "/0.txt", utf8ToSjis(script));
    ScriptRun run;
    run.platform = std::make_unique<FakePlatform>();
    run.engine = std::make_unique<Engine>(*run.platform, dir);
    for (const Step& step : steps) {
        if (step.pick != 0)
            run.platform->choose(step.pick);
        else
            run.platform->events.push_back(step.event);
    }
    run.exitCode = runGame(*run.engine);
    return run;
}

ScriptRun playMenuGame(const std::string& dir, std::initializer_list<Step> steps) {
    return playGame(dir, kMenuGame, steps);
}

}  // namespace

TEST(RightClickMenu, SavesToSlotTwoAndLoadsItFromTheLoadScreen) {
    const std::string dir = freshDir("menu");
    // At the first page wait: menu item 1 (save), slot 2, yes.
    ScriptRun saving = playMenuGame(dir, {rightClick(), choose(1), choose(2), choose(1)});
    EXPECT_TRUE(std::filesystem::exists(dir + "/save2.dat"));
    const std::vector<std::string> menus = linesWith(saving, "menu:");
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[1], "menu: ＜セーブ＞ | しおり１　－－－－－－－－－－－－ | しおり２　－－－－－－－－－－－－ | "
                        "しおり３　－－－－－－－－－－－－");

    // Again at the first wait: item 2 (load), slot 2, yes. The save point is
    // the start of the game, before the first page.
    ScriptRun loading = playMenuGame(dir, {rightClick(), choose(2), choose(2), choose(1)});
    const std::vector<std::string> texts = linesWith(loading, "text:");
    EXPECT_EQ(texts, (std::vector<std::string>{"text: 最初のページ\\", "text: 最初のページ\\"}));
    const std::vector<std::string> loadMenus = linesWith(loading, "menu:");
    ASSERT_EQ(loadMenus.size(), 3u);
    EXPECT_NE(loadMenus[1].find("しおり２　"), std::string::npos);
    EXPECT_EQ(loadMenus[1].find("しおり２　－"), std::string::npos);  // slot 2 shows its time
}

// A slot that cannot be written (here a folder stands at its name): the
// player is told, the slot keeps what it held, and the slot list comes back.
TEST(RightClickMenu, AFailedSaveIsToldAndTheSlotListComesBack) {
    const std::string dir = freshDir("menu_failed_save");
    std::filesystem::create_directories(dir + "/save2.dat/kept");
    ScriptRun run = playMenuGame(dir, {rightClick(), choose(1), choose(2), choose(1)});
    const std::vector<std::string> boxes = linesWith(run, "messagebox:");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("messagebox: セーブエラー | しおり２　", 0), 0u) << boxes[0];
    EXPECT_TRUE(boxes[0].ends_with("にセーブできませんでした。")) << boxes[0];
    const std::vector<std::string> menus = linesWith(run, "menu:");
    ASSERT_EQ(menus.size(), 4u);  // the menu, the slots, the question, the slots again
    EXPECT_EQ(menus[3], menus[1]);
    EXPECT_TRUE(std::filesystem::exists(dir + "/save2.dat/kept"));
}

TEST(RightClickMenu, CancelledResetGoesBackToTheMenuButEndsASystemCall) {
    // Through the menu: reset, "no", and the menu is there again.
    ScriptRun menu = playMenuGame(freshDir("reset_menu"), {rightClick(), choose(3), choose(2), rightClick()});
    EXPECT_EQ(linesWith(menu, "menu:").size(), 3u);
    // Through systemcall: "no" goes back to the script.
    ScriptRun call = playGame(freshDir("reset_call"), "*define\ngame\n*start\nsystemcall reset\nmov %300,1\nend\n",
                              {choose(2)});
    EXPECT_EQ(linesWith(call, "menu:").size(), 1u);
    EXPECT_EQ(call.engine->vars.getInt(300), 1);
}

TEST(RightClickMenu, RmodeZeroAndRoffIgnoreRightClicksAtWaits) {
    for (const char* setting : {"rmode 0", "roff"}) {
        ScriptRun run = playGame(freshDir(setting[1] == 'm' ? "rmode" : "roff"),
                                 std::string("*define\nrmenu \"セーブ\",save\ngame\n*start\n") + setting +
                                     "\nあ@\nmov %300,1\nend\n",
                                 {rightClick(), Step{Event{Event::Type::LeftUp, 10, 10}}});
        EXPECT_EQ(run.engine->vars.getInt(300), 0) << setting;  // the wait still waits
        EXPECT_TRUE(linesWith(run, "menu:").empty()) << setting;
    }
}

TEST(RightClickMenu, SlotLinesLineUpBeyondNineSlots) {
    ScriptRun run = runScript("*define\nsavenumber 10\ngame\n*start\nend\n", freshDir("slotlines"));
    EXPECT_EQ(sjisToUtf8(slotLineText(*run.engine, 1)), "しおり　１　－－－－－－－－－－－－");
    EXPECT_EQ(sjisToUtf8(slotLineText(*run.engine, 10)), "しおり１０　－－－－－－－－－－－－");
}

}  // namespace vm::test

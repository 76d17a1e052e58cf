// The menu bar driven through ImGui without a window: ImGui's built-in font
// (7 pixels a character) and pointer positions chosen on the bar's layout.
#include "platform/sdl/ui_menu_bar.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

#include "platform/sdl/ui_font.h"

namespace vm {
namespace {

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        applyUiStyle(ImGui::GetStyle());
        setWidth(400);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    static void setWidth(float w) { ImGui::GetIO().DisplaySize = ImVec2(w, 300); }

    // One frame with the pointer at (x, y); the id chosen in it.
    std::optional<int> frame(float x, float y, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60;
        io.MousePos = ImVec2(x, y);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        std::optional<int> id = drawMenuBar(items, true);
        ImGui::Render();
        return id;
    }

    // Moves there, presses and releases; the id chosen, after a few frames
    // for a popup to appear.
    std::optional<int> click(float x, float y) {
        std::optional<int> id;
        for (bool down : {false, true, false, false, false, false})
            if (std::optional<int> chosen = frame(x, y, down)) id = chosen;
        return id;
    }

    std::vector<MenuItemView> items = {
        {"File", 0, false, {{"Open", 11, false, {}}, {"", 0, false, {}}, {"Quit", 12, true, {}}}},
        {"Auto", 21, false, {}},
        {"Help", 0, false, {{"About", 31, false, {}}}},
    };
};

// The bar is 20 pixels high; its items start a few pixels from the left,
// each its text (4 characters: 28 pixels) and 8 pixels of spacing wide.
constexpr float kBarY = 10, kFirstX = 20, kItemStep = 36, kPopupRow1 = 20 + 8 + 7;

TEST_F(MenuBarTest, TopLevelItemsAndPopupEntriesGiveTheirIds) {
    EXPECT_EQ(click(kFirstX + kItemStep, kBarY), 21);
    EXPECT_FALSE(menuPopupOpen());
    EXPECT_EQ(click(kFirstX, kBarY), std::nullopt);  // opens "File"
    EXPECT_TRUE(menuPopupOpen());
    EXPECT_EQ(click(kFirstX, kPopupRow1), 11);
    EXPECT_FALSE(menuPopupOpen());
}

// Font items are numbered from 0: the first one is a choice like any other,
// and a script's popup without items yet is still a popup, not an item.
TEST_F(MenuBarTest, FontItemZeroIsChosenAndAnEmptyPopupChoosesNothing) {
    items = {
        {"Font", 0, false, {{"Mono", 0, false, {}}}, true},
        {"Subs", 0, false, {}, true},
    };
    EXPECT_EQ(click(kFirstX, kBarY), std::nullopt);  // opens "Font"
    EXPECT_EQ(click(kFirstX, kPopupRow1), 0);
    EXPECT_EQ(click(kFirstX + kItemStep, kBarY), std::nullopt);
    EXPECT_TRUE(menuPopupOpen());
}

TEST_F(MenuBarTest, ANarrowBarMovesItsLastItemsIntoAnOverflowPopup) {
    frame(0, 0, false);  // text sizes need the font of a frame
    EXPECT_EQ(menuItemsThatFit(items), 3u);
    setWidth(100);  // room for "File", "Auto" and "»"? 36 + 36 + 15 > 84: only "File"
    frame(0, 0, false);
    EXPECT_EQ(menuItemsThatFit(items), 1u);
    // "»" stands where "Auto" stood; its first entry is "Auto" itself.
    EXPECT_EQ(click(kFirstX + kItemStep - 10, kBarY), std::nullopt);
    EXPECT_TRUE(menuPopupOpen());
    EXPECT_EQ(click(kFirstX + kItemStep, kPopupRow1), 21);
}

TEST_F(MenuBarTest, ADisabledBarChoosesNothing) {
    ImGui::NewFrame();
    EXPECT_EQ(drawMenuBar(items, false), std::nullopt);
    ImGui::Render();
    for (int i = 0; i < 3; ++i) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(kFirstX + kItemStep, kBarY);
        io.MouseDown[0] = i == 1;
        ImGui::NewFrame();
        EXPECT_EQ(drawMenuBar(items, false), std::nullopt);
        ImGui::Render();
    }
}

}  // namespace
}  // namespace vm

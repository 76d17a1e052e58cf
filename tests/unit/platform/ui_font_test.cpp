// The UI font atlas takes the glyphs of new characters when a text shows them.
#include "platform/sdl/ui_font.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/sdl/ui_dialogs.h"

namespace vm {
namespace {

// The test is skipped when the first font has no glyph for 0x3042, since then no Japanese face was
// loaded.
TEST(UiFonts, TextsBringTheirGlyphsIntoTheAtlasOnce) {
    UiFonts fonts;
    const ImFont* font = fonts.atlas()->Fonts[0];
    if (!font->FindGlyphNoFallback(0x3042)) GTEST_SKIP() << "no Japanese face installed";
    const ImWchar marks[] = {0x203B, 0x2606, 0x2605, 0x2192, 0x2460};  // ※ ☆ ★ → ①
    EXPECT_TRUE(fonts.cover("※ ☆ ★ → ① の星"));
    // The atlas is rebuilt when glyphs are added, so the font pointer is fetched again.
    font = fonts.atlas()->Fonts[0];
    for (ImWchar c : marks) EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << std::hex << c;
    // cover returns true only when it had to add glyphs; text whose characters are all already
    // present returns false.
    EXPECT_FALSE(fonts.cover("☆★")) << "built again for characters it already holds";
    EXPECT_FALSE(fonts.cover("あいう OK"));
}

TEST(MessageBoxView, ButtonsInJapaneseWithTheirKeys) {
    const struct {
        MsgButtons buttons;
        std::vector<std::string> labels;
        MsgAnswer dismissed;
    } cases[] = {
        {MsgButtons::Ok, {"OK"}, MsgAnswer::Ok},
        {MsgButtons::OkCancel, {"OK", "キャンセル"}, MsgAnswer::Cancel},
        {MsgButtons::YesNo, {"はい", "いいえ"}, MsgAnswer::No},
    };
    for (const auto& c : cases) {
        MessageBoxView v = messageBoxView("題", "本文", c.buttons, MsgIcon::Question);
        std::vector<std::string> labels;
        for (const auto& b : v.buttons) labels.push_back(b.label);
        EXPECT_EQ(labels, c.labels);
        // Every layout puts its default on the first button. Dismissing gives the second button's
        // answer where there is one, and Ok otherwise.
        EXPECT_EQ(v.defaultButton, 0u);
        EXPECT_EQ(v.dismissed, c.dismissed);
    }
}

}  // namespace
}  // namespace vm

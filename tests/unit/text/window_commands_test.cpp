/*
 * Runs the text window commands and renderers through TextFixture and checks the state or pixels
 * they leave behind. f.command returns the engine's error message, or an empty string when a line
 * succeeds. Most cases then read f.e.text.window, a sprite, or a surface built by composeText,
 * strsp or the ":s" image tag. Those sprite surfaces hold a colour half and a mask half for each
 * cell. The last tests cover the sheet that font2bmp writes and the window state that
 * restartTextWindow goes back to.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "graphics/bmp_file.h"
#include "graphics/image_loader.h"
#include "picture_check.h"
#include "test_support.h"
#include "text/text_sprite.h"
#include "platform/common/sjis.h"
#include "text_fixture.h"

namespace vm::test {
namespace {

// Each case is one or more commands joined by ':', plus a check run on the window they leave.
TEST(WindowCommands, SetTheRecord) {
    using Check = std::function<void(const TextWindow&)>;
    struct Case { const char* lines; Check check; } cases[] = {
        {"setwindow 10,20,15,5,24,22,2,4,30,0,1,#112233,5,6,600,400",
         [](const TextWindow& w) {
             // Arguments five to eight are font width 24, font height 22 and spacings 2 and 4, so
             // pitchX is 24+2 and pitchY is 22+4, both 26.
             EXPECT_EQ(w.textLeft, 10); EXPECT_EQ(w.textTop, 20); EXPECT_EQ(w.columns, 15); EXPECT_EQ(w.lines, 5);
             EXPECT_EQ(w.pitchX, 26); EXPECT_EQ(w.pitchY, 26); EXPECT_EQ(w.textSpeed, 30); EXPECT_EQ(w.bold, 0);
             // windowColor takes the #112233 argument, and the window rectangle comes from the
             // last four numbers, ending at bottom 400.
             EXPECT_EQ(w.windowColor, 0x112233); EXPECT_EQ(w.windowLeft, 5); EXPECT_EQ(w.windowBottom, 400);
         }},
        {"setcolor 3,#102030", [](const TextWindow& w) { EXPECT_EQ(w.colorPalette[3], 0x102030u); }},
        {"linkcolor #010203,#040506",
         [](const TextWindow& w) { EXPECT_EQ(w.linkColor, 0x010203u); EXPECT_EQ(w.activeLinkColor, 0x040506u); }},
        {"rubyon", [](const TextWindow& w) { EXPECT_EQ(w.rubyOn, 1); EXPECT_EQ(w.rubyWidth, -1); EXPECT_EQ(w.rubyHeight, -1); }},
        {"rubyon 10,12,\"IPAMincho\"",
         [](const TextWindow& w) { EXPECT_EQ(w.rubyWidth, 10); EXPECT_EQ(w.rubyHeight, 12); EXPECT_EQ(w.rubyFace, "IPAMincho"); }},
        {"rubyon 10,12", [](const TextWindow& w) { EXPECT_EQ(w.rubyFace, ""); EXPECT_EQ(w.rubyHeight, 12); }},
        {"erasetextwindow 2", [](const TextWindow& w) { EXPECT_EQ(w.eraseMode, 1); EXPECT_EQ(w.keepWindowOnStanding, 1); }},
        {"erasetextwindow 0", [](const TextWindow& w) { EXPECT_EQ(w.eraseMode, 0); EXPECT_EQ(w.keepWindowOnStanding, 0); }},
        {"shadedistance 2,3",
         [](const TextWindow& w) { EXPECT_EQ(w.shadowDx, 2); EXPECT_EQ(w.shadowDy, 3); EXPECT_EQ(w.shadowOffsetMode, 1); }},
        {"defaultspeed 50,20,5", [](const TextWindow& w) { EXPECT_EQ(w.speedTable[2], 5); }},
        {"textspeeddefault", [](const TextWindow& w) { EXPECT_EQ(w.textSpeed, -1); }},
        {"spfont \"IPAMincho\"",
         [](const TextWindow& w) { EXPECT_TRUE(w.spriteFont.active); EXPECT_EQ(w.spriteFont.pitchY, 28); }},
        {"spfont \"IPAMincho\",10,12,1,2,0,0",
         [](const TextWindow& w) { EXPECT_EQ(w.spriteFont.pitchX, 11); EXPECT_EQ(w.spriteFont.pitchY, 14); }},
        {"spfont clear", [](const TextWindow& w) { EXPECT_FALSE(w.spriteFont.active); }},
        {"locate 3,4", [](const TextWindow& w) { EXPECT_EQ(w.column, 3); EXPECT_EQ(w.line, 4); }},
        // The writing direction and the face change at once only on an empty page.
        {"tateyoko 1", [](const TextWindow& w) { EXPECT_EQ(w.vertical, 1); }},
        {"locate 1,0:tateyoko 1", [](const TextWindow& w) { EXPECT_EQ(w.vertical, 0); EXPECT_EQ(w.pendingVertical, 1); }},
        {"font \"IPAMincho\"", [](const TextWindow& w) { EXPECT_EQ(w.pendingFontFace, "IPAMincho"); EXPECT_NE(w.fontFace, "IPAMincho"); }},
        {"font \"IPAMincho\":textclear", [](const TextWindow& w) { EXPECT_EQ(w.fontFace, "IPAMincho"); }},
    };
    // A fresh fixture for each case keeps one case's window settings from reaching the next.
    for (const Case& c : cases) {
        TextFixture f;
        std::string lines = c.lines;
        // The loop runs while start is at most the length, so the last segment also runs, or the
        // whole line when it has no colon; find's npos is clamped to the size.
        for (size_t start = 0; start <= lines.size();) {
            const size_t end = std::min(lines.find(':', start), lines.size());
            // Every segment must succeed, and the failure message names the whole case.
            EXPECT_EQ(f.command(lines.substr(start, end - start)), "") << c.lines;
            start = end + 1;
        }
        // Only the state after the last segment is checked, which is how the pending direction and
        // face cases can see a change held back.
        c.check(f.e.text.window);
    }
}

// Each bad line must return exactly the engine's message: a negative column count, palette index
// 256, a non-hex colour digit, and a non-colour linkcolor argument in either position.
TEST(WindowCommands, RefuseBadArguments) {
    struct Case { const char* line; const char* error; } cases[] = {
        {"setwindow 10,20,-1,5,24,24,2,4,30,0,1,#112233,5,6,600,400", "エラー: setwindowの縦横文字数指定が間違っています。"},
        {"setcolor 256,#ffffff", "エラー: setcolorの番号は0-255です"},
        {"setcolor 1,#12345g", "構文エラー: カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
        {"linkcolor 1,#ffffff", "エラー: linkcolor命令の第一引数はリンク部分の#カラー指定です。"},
        {"linkcolor #ffffff,2", "エラー: linkcolor命令の第ニ引数はアクティブ時の#カラー指定です。"},
        {"spfont cat", "エラー: spfontの引数は、文字列もしくはclearです。"},
    };
    for (const Case& c : cases) {
        TextFixture f;
        EXPECT_EQ(f.command(c.line), c.error) << c.line;
    }
}

// The window colour multiplies the ground channel by channel. White leaves the ground unchanged,
// black gives black, and 0xFF0000 over 0x808080 gives 0xFF·0x80/0xFF = 0x80 red and zero
// elsewhere, so 0x800000.
TEST(WindowGround, ColourFilterMultipliesWhiteLeavesBlackBlanks) {
    struct Case { int32_t colour; uint32_t ground, expected; } cases[] = {
        {0xFFFFFF, 0x804020, 0x804020}, {0x000000, 0x804020, 0x000000}, {0x999999, 0xFFFFFF, 0x999999},
        {0xFF0000, 0x808080, 0x800000},
    };
    for (const Case& c : cases) {
        TextFixture f;
        TextWindow& w = f.e.text.window;
        w.windowColor = c.colour;
        // The window spans 10 to 20 on both axes; pixel 15,15 lies inside it and pixel 21,21 lies
        // just outside.
        w.windowLeft = 10, w.windowTop = 10, w.windowRight = 20, w.windowBottom = 20;
        Surface target;
        target.createBlank(640, 480);
        target.fill(0, 0, 640, 480, c.ground);
        composeText(f.e, target, {0, 0, 639, 479});
        // Rows hold three bytes per pixel in blue, green, red order, so byte 2 is red; the same
        // layout is read at 95.
        const uint8_t* inside = target.image.row(15) + 3 * 15;
        EXPECT_EQ(static_cast<uint32_t>(inside[2] << 16 | inside[1] << 8 | inside[0]), c.expected) << std::hex << c.colour;
        const uint8_t* outside = target.image.row(21) + 3 * 21;
        EXPECT_EQ(static_cast<uint32_t>(outside[2] << 16 | outside[1] << 8 | outside[0]), c.ground);
        // Composing the ground also marks the window as drawn.
        EXPECT_EQ(w.windowDrawn, 1);
    }
}

// Draws one glyph on the display, then composes the same text layer onto fresh surfaces, first
// with the text shown and then with it hidden.
TEST(WindowGround, TextLayerIsLaidBackOverANewGroundUnlessHidden) {
    TextFixture f;
    // The ground is black and the window colour is white, so the multiply leaves black in both
    // places, and only the text layer can make the pictures differ.
    f.fillDisplay(0x000000);
    f.e.text.window.windowColor = 0xFFFFFF;
    // The glyph is passed as its two Shift_JIS bytes.
    const std::string a = "\x82\xa0";  // あ
    drawTextGlyph(f.e, a[0], a[1], 100, 50);
    Surface target;
    target.createBlank(640, 480);
    composeText(f.e, target, {0, 0, 639, 479});
    // Over the same black ground composition gives what the renderer drew.
    EXPECT_TRUE(samePicture(target, f.e.gfx.displaySurface, "text-over-black"));
    f.e.text.window.textHidden = 1;
    Surface hidden;
    hidden.createBlank(640, 480);
    composeText(f.e, hidden, {0, 0, 639, 479});
    // With textHidden set, every byte of the target is zero after composing.
    EXPECT_EQ(std::count(hidden.image.bits.begin(), hidden.image.bits.end(), 0), static_cast<long>(hidden.image.bits.size()));
}

// The window is 100..300 × 100..200 with ground 0x808080, so 150,150 shows the ground and 50,50
// shows the white background.
TEST(WindowCommands, TextonAndTextoffShowAndEraseTheWindowThroughTheScene) {
    TextFixture f;
    EXPECT_EQ(f.command("setwindow 10,20,4,2,24,24,2,4,30,0,1,#808080,100,100,300,200"), "");
    EXPECT_EQ(f.command("bg white,1"), "");
    EXPECT_EQ(f.command("texton"), "");
    EXPECT_EQ(f.display(150, 150), 0x808080u);
    EXPECT_EQ(f.display(50, 50), 0xFFFFFFu);
    EXPECT_EQ(f.command("texthide"), "");  // the ground stays
    EXPECT_EQ(f.display(150, 150), 0x808080u);
    EXPECT_EQ(f.command("erasetextwindow 0"), "");
    // With eraseMode 0, a sprite change leaves the window ground in place.
    EXPECT_EQ(f.command("lsp 1,\"*1\""), "");  // sprites do not erase the window now
    EXPECT_EQ(f.display(150, 150), 0x808080u);
    EXPECT_EQ(f.command("textoff"), "");  // but textoff always does
    EXPECT_EQ(f.display(150, 150), 0xFFFFFFu);
    // After textoff the ground is gone and windowDrawn is cleared.
    EXPECT_EQ(f.e.text.window.windowDrawn, 0);
    EXPECT_EQ(f.e.text.window.eraseMode, 0);
}

// When a picture name replaces the colour, only the left and top are given, and the picture's
// 120×40 size sets the rest: right 30+120-1 = 149, bottom 40+40-1 = 79.
TEST(WindowCommands, SetwindowWithAPictureTakesItsSize) {
    const std::string dir = freshDir("window_picture");
    Surface pic;
    pic.createBlank(120, 40);
    ASSERT_TRUE(saveBmp(pic, dir + "/win.bmp"));
    // The fixture is built on dir, where setwindow then finds win.bmp.
    TextFixture f("", dir);
    EXPECT_EQ(f.command("setwindow 10,20,4,2,24,24,2,4,30,0,1,\"win.bmp\",30,40"), "");
    const Engine& e = f.e;
    // A picture window records windowColor as -1.
    EXPECT_EQ(e.text.window.windowColor, -1);
    EXPECT_EQ(e.text.window.windowRight, 30 + 120 - 1);
    EXPECT_EQ(e.text.window.windowBottom, 40 + 40 - 1);
}

// strsp with two colours makes two cells, laid out as colour 0, mask 0, colour 1, mask 1, each cw
// pixels wide.
TEST(TextSprites, StrspMakesOneCellPerColourWithColourAndMaskHalves) {
    TextFixture f;
    EXPECT_EQ(f.command("strsp 5,\"あい\",100,50,4,1,24,24,2,2,0,0,#ff0000,#00ff00"), "");
    const Sprite& s = f.e.scene.sprites[5];
    EXPECT_EQ(s.tag, "bklg");
    EXPECT_EQ(s.visible, 1);
    EXPECT_EQ(s.x, 100);
    const Surface& p = s.surface;
    EXPECT_EQ(p.mode, TransMode::alpha);
    EXPECT_FALSE(p.premultiplied);
    EXPECT_EQ(p.cellCount, 2);
    EXPECT_EQ(p.alpha, 255);
    // With 4 columns at pitch 24+2 = 26, cw = 106, so the width is 2·2·106 = 424; one line at
    // pitch 26 gives height 28.
    const int cw = 4 * 26 + 2;  // no shadow
    EXPECT_EQ(p.image.width, 2 * 2 * cw);
    EXPECT_EQ(p.image.height, 26 + 2);
    // Where a character is fully covered: red in cell 0, green in cell 1, mask 0 (opaque).
    bool found = false;
    for (int y = 0; y < 24 && !found; ++y)
        for (int x = 0; x < 24 && !found; ++x) {
            const uint8_t* row = p.image.row(y);
            // Only pixels whose mask in cell 0 (offset cw) is 0, that is fully opaque, are
            // checked.
            if (row[3 * (cw + x)] != 0) continue;
            found = true;
            // In cell 0 the pixel must be pure red; cell 1 starts at 2·cw and must be pure green
            // at the same place.
            EXPECT_EQ(row[3 * x + 2], 255);
            EXPECT_EQ(row[3 * x + 1], 0);
            EXPECT_EQ(row[3 * (2 * cw + x) + 1], 255);
            EXPECT_EQ(row[3 * (2 * cw + x) + 2], 0);
        }
    EXPECT_TRUE(found);
    // Past the text the cell is clear: mask 255.
    EXPECT_EQ(p.image.row(5)[3 * (cw + cw - 1)], 255);
    // strsph makes the sprite hidden, and with no colour arguments it gets a single cell.
    EXPECT_EQ(f.command("strsph 6,\"あ\",0,0,1,1,24,24,0,0,0,0"), "");
    EXPECT_EQ(f.e.scene.sprites[6].visible, 0);
    EXPECT_EQ(f.e.scene.sprites[6].surface.cellCount, 1);
}

// Whether any pixel of cell 0 inside [x0, x1) × [y0, y1) is covered by text.
bool inked(const Surface& p, int x0, int y0, int x1, int y1) {
    // Each cell has a colour half and a mask half, so the width divided by 2·cellCount is one
    // half's width; a mask below 128 counts as covered.
    const int cw = p.image.width / (2 * p.cellCount);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p.image.row(y)[3 * (cw + x)] < 128) return true;
    return false;
}

// strsp lays out 2 columns by 3 lines at 24×24 with x spacing 2, so pitchX is 26 and pitchY is 24
// + spacingY. Each box is {x0, y0, x1, y1}, half-open, and is checked against mask 0.
TEST(TextSprites, LayoutWrapsBreaksAtBackslashAndPutsRubyAbove) {
    struct Case {
        const char* setup;
        const char* text;
        int spacingY;
        // Every inked box must contain covered pixels, and no blank box may contain any.
        std::vector<std::array<int, 4>> inked, blank;
    } cases[] = {
        // Two cells a line: the third character starts line 1.
        {"", "あいう", 4, {{0, 28, 24, 52}}, {{26, 28, 50, 52}}},
        // "\\" starts a new line; right after a wrap it is ignored.
        {"", "あ\\い", 4, {{0, 28, 24, 52}}, {{26, 0, 50, 26}}},
        {"", "あい\\う", 4, {{0, 28, 24, 52}}, {{0, 56, 24, 80}}},
        // Ruby: the base moves down by pitch - size, the reading sits above it.
        {"rubyon", "(漢/かん)", 12, {{0, 0, 26, 12}, {0, 12, 26, 36}}, {{0, 36, 26, 48}}},
    };
    for (const Case& c : cases) {
        TextFixture f;
        // An empty setup string runs no command.
        if (*c.setup) {
            EXPECT_EQ(f.command(c.setup), "");
        }
        EXPECT_EQ(f.command(std::string("strsp 1,\"") + c.text + "\",0,0,2,3,24,24,2," + std::to_string(c.spacingY) +
                            ",0,0"),
                  "");
        const Surface& p = f.e.scene.sprites[1].surface;
        for (auto [x0, y0, x1, y1] : c.inked) {
            EXPECT_TRUE(inked(p, x0, y0, x1, y1)) << c.text << " " << x0 << "," << y0;
        }
        for (auto [x0, y0, x1, y1] : c.blank) {
            EXPECT_FALSE(inked(p, x0, y0, x1, y1)) << c.text << " " << x0 << "," << y0;
        }
    }
}

TEST(TextSprites, ColonSTagRendersPremultipliedCellsPerColour) {
    TextFixture f;
    Surface s;
    // The tag text is converted to Shift_JIS first; its two colours give two cells.
    loadImage(f.e, s, utf8ToSjis(":s/20,20,0;#ffffff#ffff00あい"));
    EXPECT_EQ(s.cellCount, 2);
    EXPECT_TRUE(s.premultiplied);
    EXPECT_EQ(s.mode, TransMode::alpha);
    // 4 bytes × pitch 20 / 2 = 40, plus 1 for the plain shadow.
    EXPECT_EQ(s.image.width, 2 * 2 * 41);
    EXPECT_EQ(s.image.height, 20);

    // Outlined: two pixels more each way, and black ink around the white letters.
    Surface outlined;
    loadImage(f.e, outlined, utf8ToSjis(":s/20,20,0,2;#ffffff口"));
    // One two-byte character at pitch 20 gives 20, plus 1 for the shadow and 2 for the outline, so
    // cw is 23; the height 22 is 20 plus the outline.
    const int cw = 2 * 20 / 2 + 1 + 2;
    EXPECT_EQ(outlined.image.width, 2 * cw);
    EXPECT_EQ(outlined.image.height, 22);
    int blackInk = 0, whiteInk = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < cw; ++x) {
            const uint8_t* c = outlined.image.row(y) + 3 * x;
            const uint8_t mask = outlined.image.row(y)[3 * (cw + x)];
            // Pixels count as ink where the mask is nearly opaque, and their blue byte separates
            // black outline from white letter.
            if (mask < 32 && c[0] < 32) ++blackInk;
            if (mask < 32 && c[0] > 223) ++whiteInk;
        }
    EXPECT_GT(blackInk, 0);
    EXPECT_GT(whiteInk, 0);
}

// font2bmp writes testfont.bmp into the game directory as 57 cells of 10×20, giving a sheet 570
// wide.
TEST(FontSheet, Font2bmpWritesFiftySevenCells) {
    const std::string dir = freshDir("font_sheet");
    TextFixture f("", dir);
    EXPECT_EQ(f.command("font2bmp \"IPAGothic\",10,20"), "");
    Surface sheet;
    ASSERT_TRUE(loadBmpFile(sheet, dir + "/testfont.bmp"));
    EXPECT_EQ(sheet.image.width, 570);
    EXPECT_EQ(sheet.image.height, 20);
    // The blank of cell 0 stays black; the digit 1 of cell 2 has white in it.
    long blank = 0, one = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) {
            // Cell 0 covers x 0..9 and cell 2 starts at x 20; only the blue byte is summed.
            blank += sheet.image.row(y)[3 * x];
            one += sheet.image.row(y)[3 * (20 + x)];
        }
    EXPECT_EQ(blank, 0);
    // The digit's cell must hold more than ten full-white pixels' worth of blue.
    EXPECT_GT(one, 255 * 10);
}

TEST(WindowReset, NewGamesStartFromTheWindowTheDefineBlockLeft) {
    TextFixture f;
    EXPECT_EQ(f.command("setwindow 10,20,15,5,24,22,2,4,30,0,1,#112233,5,6,600,400"), "");
    // After this first call, later setwindow and locate commands are undone by the next restart.
    restartTextWindow(f.e);  // the first game start
    EXPECT_EQ(f.command("setwindow 1,2,3,4,24,22,2,4,30,0,1,#445566,5,6,600,400"), "");
    EXPECT_EQ(f.command("locate 2,2"), "");
    restartTextWindow(f.e);  // `reset`
    // Both the window colour from the first setwindow and cursor column 0 come back.
    EXPECT_EQ(f.e.text.window.windowColor, 0x112233);
    EXPECT_EQ(f.e.text.window.column, 0);
}

}  // namespace
}  // namespace vm::test

/*
 * Tests drawing one Shift-JIS glyph into the text layer: which font file a face name resolves to,
 * the cell rectangle a draw returns, coverage and colour in the layer, bold, shadow placement,
 * vertical cell layout and the fatal checks made before a cell is drawn. Each test builds a fresh
 * TextFixture, sets text window fields directly, draws through the local draw helper and reads the
 * coverage buffer and display surface back through the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/common/sjis.h"
#include "text_fixture.h"

namespace vm::test {
namespace {

// Draws one character (UTF-8) at (x, y) with the window's font.
ClipRect draw(TextFixture& f, const char* utf8, int x, int y) {
    // A one-byte character gives a one-byte string, so the second byte passed on is 0.
    const std::string s = utf8ToSjis(utf8);
    return drawTextGlyph(f.e, static_cast<unsigned char>(s[0]), static_cast<unsigned char>(s.size() > 1 ? s[1] : 0), x, y);
}

// The check is by substring of the resolved file name, so the unknown face passes for any file
// whose name contains "ipa", and a Gothic name also passes for a file containing "ipagp".
TEST(FontFaces, WindowsJapaneseNamesResolveToTheIpaFamilies) {
    FontCache fonts;
    struct Case { const char* face; const char* file; } cases[] = {
        {"ＭＳ ゴシック", "ipag"}, {"MS Gothic", "ipag"}, {"ＭＳ 明朝", "ipam"}, {"MS Mincho", "ipam"},
        {"ＭＳ Ｐゴシック", "ipagp"}, {"IPAMincho", "ipam"}, {"no such face at all", "ipa"},
    };
    for (const Case& c : cases) {
        // The Debian names of the IPA files are links to them.
        const std::string path = std::filesystem::canonical(fonts.resolveFace(c.face)).string();
        // Takes the last path component; with no slash, npos + 1 wraps to 0 and the whole path is
        // kept.
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_NE(name.find(c.file), std::string::npos) << c.face << " -> " << path;
    }
    // Gothic must not pick the Mincho file.
    EXPECT_EQ(std::filesystem::canonical(fonts.resolveFace("ＭＳ ゴシック")).string().find("ipam"), std::string::npos);
}

TEST(Glyph, CoverageLandsInsideItsCellAndTheLayerHoldsTheColour) {
    TextFixture f;
    // Shadow off and pure red text, so every layer byte can be predicted from coverage alone.
    f.e.text.window.shadow = 0;
    f.e.text.window.textRed = 255;
    f.e.text.window.textGreen = 0;
    f.e.text.window.textBlue = 0;
    const ClipRect r = draw(f, "あ", 100, 50);
    // The returned rectangle is inclusive: 100..125 by 50..75 is a 26 × 26 cell.
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 125);
    EXPECT_EQ(r.bottom, 75);
    const long inside = coverageSum(f.e, 100, 50, 125, 75);
    // 26 × 26 × 255 / 20 = 8619, which is one twentieth of a fully covered cell (172380).
    EXPECT_GT(inside, 26 * 26 * 255 / 20);  // a real glyph, not a speck
    // The whole-screen sum equals the cell's sum, so no coverage falls outside the cell.
    EXPECT_EQ(coverageSum(f.e, 0, 0, 639, 479), inside);
    // Layer value = colour × coverage; display = blend over black.
    bool sawFull = false;
    for (int y = 50; y < 76; ++y)
        for (int x = 100; x < 126; ++x) {
            const int a = f.coverage(x, y);
            // Layer rows are three bytes per pixel in B, G, R order, so l[2] is red and l[1] is
            // green.
            const uint8_t* l = f.e.gfx.textLayerSurface.image.row(y) + 3 * x;
            EXPECT_EQ(l[2], a);
            EXPECT_EQ(l[1], 0);
            // Red at full strength blended over black by coverage a gives a display value of a in
            // the red byte only.
            EXPECT_EQ(f.display(x, y), static_cast<uint32_t>(a) << 16);
            sawFull |= a == 255;
        }
    EXPECT_TRUE(sawFull);
}

TEST(Glyph, BoldCoversMoreThanRegular) {
    TextFixture f;
    f.e.text.window.bold = 0;
    draw(f, "口", 100, 50);
    const long regular = coverageSum(f.e, 100, 50, 125, 75);
    // Clears the first draw so the second sum counts the bold glyph alone.
    clearTextLayer(f.e);
    f.e.text.window.bold = 1;
    draw(f, "口", 100, 50);
    EXPECT_GT(coverageSum(f.e, 100, 50, 125, 75), regular);
}

// On a grey ground with white text: which pixels got darker than the ground
// although they hold no coverage of their own.
std::vector<std::pair<int, int>> shadowPixels(TextFixture& f) {
    std::vector<std::pair<int, int>> out;
    // Scans 50 × 50 pixels around a glyph drawn at (100, 50), wide enough for a shadow a few
    // pixels off the cell.
    for (int y = 40; y < 90; ++y)
        for (int x = 90; x < 140; ++x)
            if (f.coverage(x, y) == 0 && f.display(x, y) != 0x808080) {
                // The blue byte must drop below the grey's 0x80; a brighter pixel would be text,
                // not shadow.
                EXPECT_LT(f.display(x, y) & 0xFF, 0x80u) << x << "," << y;
                out.emplace_back(x, y);
            }
    return out;
}

TEST(Glyph, PlainShadowLiesOnePixelRightOffsetShadowWhereShadedistanceSays) {
    // Without shadedistance the shadow lies at (1, 0); the other two cases set the offset first.
    struct Case { int dx, dy; bool offset; } cases[] = {{1, 0, false}, {2, 2, true}, {0, 3, true}};
    for (const Case& c : cases) {
        TextFixture f;
        f.fillDisplay(0x808080);
        if (c.offset) {
            // The command helper returns "" when the command ran without a fatal error.
            EXPECT_EQ(f.command("shadedistance " + std::to_string(c.dx) + "," + std::to_string(c.dy)), "");
        }
        draw(f, "あ", 100, 50);
        const auto shadows = shadowPixels(f);
        EXPECT_FALSE(shadows.empty());
        // Every shadow pixel must be the offset of a covered pixel, so a shadow at a different
        // offset fails here.
        for (auto [x, y] : shadows)
            EXPECT_GT(f.coverage(x - c.dx, y - c.dy), 0) << "dx " << c.dx << " dy " << c.dy << " at " << x << "," << y;
    }
}

TEST(Glyph, VerticalCellsRunTopToBottomAndLinesRightToLeft) {
    TextWindow w;
    w.vertical = 1;
    w.columns = 10;
    struct Case { int column, line, x, y; } cases[] = {
        {0, 0, 21 + 9 * 26, 16}, {1, 0, 21 + 9 * 26, 16 + 28}, {0, 1, 21 + 8 * 26, 16}, {3, 9, 21, 16 + 3 * 28},
    };
    for (const Case& c : cases) {
        const CellPos p = cellPosition(w, c.column, c.line);
        EXPECT_EQ(p.x, c.x) << c.column << "," << c.line;
        EXPECT_EQ(p.y, c.y) << c.column << "," << c.line;
    }
    w.rubyOn = 1;
    // In vertical mode ruby leaves the x of cell (0, 0) at 255.
    EXPECT_EQ(cellPosition(w, 0, 0).x, 21 + 9 * 26 + (26 - 26));
    w.vertical = 0;
    EXPECT_EQ(cellPosition(w, 2, 1).y, 16 + 28 + (28 - 26));
    EXPECT_EQ(cellPosition(w, 2, 1).x, 21 + 2 * 26);

    // A vertical glyph keeps inside its cell; a long vowel mark turns to run down the cell.
    TextFixture f;
    f.e.text.window.vertical = 1;
    f.e.text.window.shadow = 0;
    draw(f, "ー", 200, 100);
    const long total = coverageSum(f.e, 0, 0, 639, 479);
    EXPECT_GT(total, 0);
    EXPECT_EQ(coverageSum(f.e, 200, 100, 225, 125), total);
    // A strip five pixels wide down the middle holds more coverage than one five pixels high
    // across it, so the mark runs top to bottom.
    EXPECT_GT(coverageSum(f.e, 210, 100, 215, 125), coverageSum(f.e, 200, 110, 225, 115));
}

TEST(Glyph, CellOutsideTheWindowOrWithTextModeOffIsFatal) {
    // Expected results: textmode 0 fails anywhere, x of -1 or 614 fails, y of 454 fails, and (613,
    // 453) is the last drawable cell.
    struct Case { int x, y, textMode; const char* error; } cases[] = {
        {100, 100, 0, "エラー！: textmodeが非表示設定なのに文字を書こうとしました。"},
        {-1, 100, 1, "エラー！: 文字がウィンドウからはみ出ました"},
        {614, 100, 1, "エラー！: 文字がウィンドウからはみ出ました"},
        {613, 453, 1, ""},
        {100, 454, 1, "エラー！: 文字がウィンドウからはみ出ました"},
    };
    for (const Case& c : cases) {
        TextFixture f;
        f.e.text.window.textMode = c.textMode;
        std::string error;
        try {
            checkCellDrawable(f.e, c.x, c.y);
        } catch (const ProgramExit&) {
            // Caption and message are kept in Shift-JIS, so both are converted and joined with ":
            // " to match the expected text.
            error = sjisToUtf8(f.e.interp.lastErrorCaption) + ": " + sjisToUtf8(f.e.interp.lastErrorMessage);
        }
        EXPECT_EQ(error, c.error) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace vm::test

/*
 * Checks loadImage, which turns an image tag into a surface: lookup in the game folder and in
 * archives, tag options for mode, cells, animation, masks and colour filters, JPEG files, text
 * sprites, and the script errors raised on failure. The ImageLoad fixture gives each test its own
 * folder of BMPs written with saveBmp plus some broken files, and an engine on the fake platform
 * whose clock sets animation start times. load turns the thrown ProgramExit into caption and
 * message; loaded prints a surface as one comparable line. The last tests cover define-block
 * commands and jpegRetryTag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../resource/archive_fixture.h"
#include "graphics/bmp_file.h"
#include "graphics/image_loader.h"
#include "graphics/image_tag.h"
#include "pictures.h"
#include "platform/common/sjis.h"
#include "script_runner.h"
#include "test_support.h"

namespace vm {
namespace {

using V = std::vector<uint32_t>;

bool haveConvert() { return std::system("convert -version >/dev/null 2>&1") == 0; }

// A game folder with a few pictures and an engine on the fake platform.
class ImageLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Folders are named after the running test so no test sees another's files.
        dir = test::freshDir(std::string("load_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        run = test::makeEngine("", dir);
        run.platform->temp = test::freshDir(std::string("temp_") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        put("pic.bmp", test::picture24(2, 1, {0x010203, 0x040506}));
        put("sub/pic2.bmp", test::picture24(3, 1, {7, 8, 9}));
        put("wide.bmp", test::filled24(400, 2, 0x808080));
        put("four.bmp", test::picture24(4, 1, {0xFF8040, 0x102030, 0xFF8040, 0x102030}));
        put("pal.bmp", test::picture8(2, 1, {0x112233, 0x445566}, {0, 1}));
        put("mask.bmp", test::picture24(3, 2, {0x0000AA, 0x0000BB, 0x0000CC, 1, 2, 3}));
        // Files that exist but cannot be decoded or are of an unknown kind.
        test::writeFile(dir + "/bad.bmp", "BM but nothing more");
        test::writeFile(dir + "/bad.jpg", "not a JPEG");
        test::writeFile(dir + "/x.png", "a picture of an unknown kind");
    }

    void put(const std::string& name, const Surface& s) {
        // saveBmp fails for a missing folder, so the parent of names such as sub/pic2.bmp is made
        // first.
        std::filesystem::create_directories(std::filesystem::path(dir + "/" + name).parent_path());
        ASSERT_TRUE(saveBmp(s, dir + "/" + name));
    }

    Engine& engine() { return *run.engine; }

    // "" on success, else "caption: message" of the script error (UTF-8).
    std::string load(Surface& s, const std::string& tagUtf8, MissingImage onMissing = MissingImage::Report) {
        // A script error reaches the test as a thrown ProgramExit, with caption and message left
        // in Shift-JIS on the interpreter.
        try {
            loadImage(engine(), s, utf8ToSjis(tagUtf8), onMissing);
            return "";
        } catch (const ProgramExit&) {
            return sjisToUtf8(engine().interp.lastErrorCaption) + ": " + sjisToUtf8(engine().interp.lastErrorMessage);
        }
    }

    // The surface in a line, or the error.
    std::string loaded(const std::string& tagUtf8, MissingImage onMissing = MissingImage::Report) {
        Surface s;
        const std::string error = load(s, tagUtf8, onMissing);
        if (!error.empty()) return error;
        if (!s.hasPicture()) return "empty";
        // mode is the enum's integer value, and drawn is drawnCellWidth, the visible width of one
        // cell.
        std::string d = std::to_string(s.image.width) + "x" + std::to_string(s.image.height) +
                        " bits=" + std::to_string(s.image.bitCount) +
                        " mode=" + std::to_string(static_cast<int>(s.mode)) + " cells=" + std::to_string(s.cellCount) +
                        " drawn=" + std::to_string(s.drawnCellWidth()) +
                        " interval=" + std::to_string(s.cellInterval) + " anim=" + std::to_string(s.animMode);
        if (s.animStartTime) d += " start=" + std::to_string(s.animStartTime);
        // tag appears only when the surface keeps a tag other than the one asked for, as after a
        // JPEG retry.
        if (s.tag != utf8ToSjis(tagUtf8)) d += " tag=" + sjisToUtf8(s.tag);
        return d;
    }

    std::string dir;
    test::ScriptRun run;
};

TEST_F(ImageLoad, TagsGiveTheirPicturesOrErrors) {
    // A fixed clock lets the animated cases expect start=1234.
    run.platform->clock = 1234;
    struct Case {
        const char* tag;
        const char* result;
    } cases[] = {
        {"pic.bmp", "2x1 bits=24 mode=0 cells=1 drawn=2 interval=0 anim=0"},
        {"SUB\\PIC2.Bmp", "3x1 bits=24 mode=0 cells=1 drawn=3 interval=0 anim=0"},
        {":a/4,100,0;wide.bmp", "400x2 bits=24 mode=1 cells=4 drawn=50 interval=100 anim=0 start=1234"},
        {":c/2,<10,20>,3;pic.bmp", "2x1 bits=24 mode=3 cells=2 drawn=1 interval=16777215 anim=3 start=1234"},
        {":!1;pal.bmp", "2x1 bits=8 mode=2 cells=1 drawn=2 interval=0 anim=0"},
        {"*", "1x1 bits=24 mode=0 cells=1 drawn=1 interval=0 anim=0"},
        {"none.bmp", "ロードエラー: ファイルnone.bmpを開けません。"},
        {"x.png", "ロードエラー: ファイルx.pngを開けません。"},
        {"bad.bmp", "エラー: ロード失敗!"},
        {"bad.jpg", "エラー: JPEGがロード出来ません。OLEが使えません"},
        {":q;pic.bmp", "タグエラー: タグの指定がおかしいです。"},
        {":#12345g;pic.bmp", "構文エラー: カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
        {":sABC", "エラー: 画像タグ:sの次は色指定#rrggbbです。"},
        {"<rgb1,2,3>pal.bmp", "エラー: フルカラー画像以外ではフィルタはかけられません"},
        {":mmask.bmp/2,100,0;pic.bmp",
         "エラー: 画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。"},
        {":mnone.bmp;pic.bmp", "ロードエラー: ファイルnone.bmpを開けません。"},
    };
    // For :a/4,100,0;wide.bmp, 400 pixels over 4 cells is 100 per cell and drawn is half of that,
    // 50. A missing file and a file of unknown kind give a load error naming it, while a file that
    // exists but fails to decode gives a different error.
    for (const auto& c : cases) EXPECT_EQ(loaded(c.tag), c.result) << c.tag;
}

std::string bmpBytes(const Surface& s) {
    const std::vector<uint8_t> b = encodeBmp(s.image);
    return std::string(b.begin(), b.end());
}

TEST_F(ImageLoad, ArchivedPicturesByTheirStorage) {
    const std::string picture = bmpBytes(test::picture24(2, 1, {0x0A0B0C, 0x0D0E0F}));
    // The archived pic.bmp holds different pixels from the loose one, so the load below shows
    // which is used.
    test::writeArchive(dir + "/arc.rov", {{"arch\\packed.bmp", picture, PackMethod::Packed},
                                          {"arch\\lz.bmp", picture, PackMethod::Lzss},
                                          {"arch\\stored.bmp", picture, PackMethod::Stored},
                                          {"arch\\x.png", "not looked at", PackMethod::Stored},
                                          {"pic.bmp", picture, PackMethod::Lzss}});
    engine().res.archivesOn = true;
    struct Case {
        const char* tag;
        const char* result;
    } cases[] = {
        {":c;ARCH\\Packed.bmp", "2x1 bits=24 mode=3 cells=1 drawn=2 interval=0 anim=0"},
        {":c;arch\\lz.bmp", "2x1 bits=24 mode=3 cells=1 drawn=2 interval=0 anim=0"},
        {"arch\\stored.bmp", "エラー: BMPが圧縮されていません"},
        {"arch\\x.png", "ロードエラー: ファイルarch\\x.pngを開けません。"},
        {"arch\\none.bmp", "エラー: ROVアーカイブからファイルarch\\none.bmpがみつかりません"},
        {"arch\\none.jpg", "エラー: ROVアーカイブからファイルarch\\none.jpgがみつかりません"},
        {"arch\\none.png", "ロードエラー: ファイルarch\\none.pngを開けません。"},
    };
    // ARCH\Packed.bmp shows archive names match regardless of case. A stored BMP is refused, a
    // missing archived BMP or JPEG gives an archive error, and a missing PNG the ordinary load
    // error.
    for (const auto& c : cases) EXPECT_EQ(loaded(c.tag), c.result) << c.tag;

    Surface s;
    ASSERT_EQ(load(s, ":c;arch\\lz.bmp"), "");
    EXPECT_EQ(test::pixelsOf(s), (V{0x0A0B0C, 0x0D0E0F}));
    ASSERT_EQ(load(s, "pic.bmp"), "");  // the loose file wins
    EXPECT_EQ(test::pixelsOf(s), (V{0x010203, 0x040506}));
    // With noLoadError a missing archived picture gives an empty surface instead of an error.
    engine().gfx.noLoadError = true;
    EXPECT_EQ(loaded("arch\\none.bmp"), "empty");
}

TEST_F(ImageLoad, SameTagReusesThePictureAndRewinds) {
    Surface s;
    // After this load the cell is moved and the file deleted: the same tag must load again from
    // the picture already held and rewind to cell 0, while a tag differing only in its animation
    // number reads the file and fails.
    ASSERT_EQ(load(s, ":c/2,100,0;pic.bmp"), "");
    s.cell = 1;
    std::filesystem::remove(dir + "/pic.bmp");
    EXPECT_EQ(load(s, ":c/2,100,0;pic.bmp"), "");  // not read again: the file is gone
    EXPECT_TRUE(s.hasPicture());
    EXPECT_EQ(s.cell, 0);
    EXPECT_EQ(load(s, ":c/2,100,1;pic.bmp"), "ロードエラー: ファイルpic.bmpを開けません。");
}

TEST_F(ImageLoad, MissingFilesUnderEachSetting) {
    struct Case {
        const char* name;
        bool jpegMode, noLoadError;
        MissingImage onMissing;
        const char* tag;
        const char* result;
    } cases[] = {
        {"noloaderror", false, true, MissingImage::Report, "none.bmp", "empty"},
        {"cursor pictures", false, false, MissingImage::BlankCursor, ":l/3,160,2;none.bmp",
         "2x2 bits=24 mode=0 cells=3 drawn=0 interval=160 anim=2"},
        {"jpegmode, neither file", true, false, MissingImage::Report, "dir\\none.bmp",
         "ロードエラー(JPEGMODE): dir\\none.jpg"},
        {"jpegmode and noloaderror", true, true, MissingImage::Report, "none.bmp", "empty"},
        {"jpegmode retries a BMP that fails to decode", true, false, MissingImage::Report, "bad.bmp",
         "エラー: JPEGがロード出来ません。OLEが使えません"},
    };
    // engine() is shared by all cases, so each case sets both flags. For the cursor case 2 pixels
    // over 3 cells gives drawn 0 by integer division; under jpegMode the error names the .jpg
    // tried in place of the .bmp.
    for (const auto& c : cases) {
        engine().gfx.jpegMode = c.jpegMode;
        engine().gfx.noLoadError = c.noLoadError;
        EXPECT_EQ(loaded(c.tag, c.onMissing), c.result) << c.name;
    }
}

TEST_F(ImageLoad, JpegAtItsPixelSizeUprightAndAsJpegmodeRetry) {
    if (!haveConvert()) GTEST_SKIP() << "ImageMagick convert is not installed";
    // 16 × 8: red above, blue below.
    ASSERT_EQ(std::system(("convert -size 16x4 xc:red -size 16x4 xc:blue -append -quality 100 " + dir +
                           "/Photo.JPG").c_str()),
              0);
    Surface s;
    // The file is Photo.JPG but the tag says photo.jpg, so lookup ignores case. The loose
    // thresholds allow for JPEG loss while still showing red on top, so the picture is not upside
    // down.
    ASSERT_EQ(load(s, "photo.jpg"), "");
    EXPECT_EQ(s.image.width, 16);
    EXPECT_EQ(s.image.height, 8);
    EXPECT_EQ(s.image.bitCount, 24);
    const uint32_t top = test::pixelAt(s, 3, 1), bottom = test::pixelAt(s, 3, 6);
    EXPECT_GT(top >> 16, 0xE0u) << std::hex << top;
    EXPECT_LT(top & 0xFF, 0x20u) << std::hex << top;
    EXPECT_GT(bottom & 0xFF, 0xE0u) << std::hex << bottom;
    EXPECT_LT(bottom >> 16, 0x20u) << std::hex << bottom;

    engine().gfx.jpegMode = true;
    // photo.bmp does not exist; jpegMode loads photo.jpg instead and the surface keeps that
    // retried tag.
    EXPECT_EQ(loaded(":c;photo.bmp"), "16x8 bits=24 mode=3 cells=1 drawn=16 interval=0 anim=0 tag=:c;photo.jpg");

    // The same file from an archive.
    test::writeArchive(dir + "/arc.rov", {{"arch\\photo.jpg", test::readFile(dir + "/Photo.JPG")}});
    engine().res.archivesOn = true;
    EXPECT_EQ(loaded(":c;arch\\photo.jpg"), "16x8 bits=24 mode=3 cells=1 drawn=16 interval=0 anim=0");
}

TEST_F(ImageLoad, MaskFileBecomesTheMaskHalf) {
    Surface s;
    ASSERT_EQ(load(s, ":mmask.bmp;pic.bmp"), "");
    EXPECT_EQ(s.mode, TransMode::alpha);
    EXPECT_EQ(s.drawnCellWidth(), 2);
    // The 3 × 2 mask is cut to the picture's 2 × 1 and placed to its right, giving a 4 × 1 surface
    // whose mask half is the mask's top row.
    EXPECT_EQ(test::pixelsOf(s), (V{0x010203, 0x040506, 0x0000AA, 0x0000BB}));
}

TEST_F(ImageLoad, FiltersTouchTheFirstCellOnly) {
    struct Case {
        const char* tag;
        V pixels;
    } cases[] = {
        {"<b128>:c/2,0,0;four.bmp", {0x804020, 0x081018, 0xFF8040, 0x102030}},
        {"<rgb255,0,0>four.bmp", {0xFF0000, 0x100000, 0xFF0000, 0x100000}},
        {"<b510>:c/2,0,0;four.bmp", {0xFFFF80, 0x204060, 0xFF8040, 0x102030}},
    };
    // With :c/2 only cell 0, the first two pixels, changes. <b128> takes 0xFF to 0x80 and 0x40 to
    // 0x20; <b510> doubles and stops at 0xFF, so 0x40 becomes 0x80 and 0x80 becomes 0xFF. Without
    // cells <rgb255,0,0> changes all four pixels, keeping red and clearing green and blue.
    for (const auto& c : cases) {
        Surface s;
        ASSERT_EQ(load(s, c.tag), "") << c.tag;
        EXPECT_EQ(test::pixelsOf(s), c.pixels) << c.tag;
    }
}

// Ink in the coverage half of the first cell: the character was drawn.
bool inked(const Surface& s) {
    // Scans the first byte of every pixel in columns w to 2w − 1, the second half of cell 0, for
    // any non-zero value.
    const int w = s.drawnCellWidth();
    for (int y = 0; y < s.image.height; ++y)
        for (int x = w; x < 2 * w; ++x)
            if (s.image.row(y)[3 * x] != 0) return true;
    return false;
}

TEST_F(ImageLoad, TextSpriteTakesItsTextAndCells) {
    // $3 in the tag below reads this string variable.
    engine().vars.setStr(3, "\x82\xa0");  // Shift-JIS あ
    run.platform->clock = 77;
    Surface s;
    ASSERT_EQ(load(s, ":s/20,22,2;#ffffff#ffff00$3"), "");
    EXPECT_TRUE(inked(s)) << "the text of the string variable is drawn";
    EXPECT_EQ(s.cellCount, 2);
    EXPECT_EQ(s.mode, TransMode::alpha);
    EXPECT_TRUE(s.premultiplied);
    EXPECT_EQ(s.animMode, 3);
    EXPECT_EQ(s.cellInterval, Surface::kNoAutoAdvance);
    EXPECT_EQ(s.animStartTime, 77u);
    EXPECT_EQ(s.image.width, 4 * s.drawnCellWidth()) << "two cells of a colour and a coverage half";
}

TEST(ImageLoadCommands, TransmodeJpegmodeNoloaderror) {
    struct Case {
        const char* define;
        TransMode mode;
        bool jpeg, noError;
        const char* error;
    } cases[] = {
        {"transmode alpha", TransMode::alpha, false, false, ""},
        {"transmode copy:jpegmode", TransMode::copy, true, false, ""},
        {"transmode leftup:noloaderror", TransMode::leftTop, false, true, ""},
        {"transmode right", TransMode::leftTop, false, false, "構文エラー: 不正な命令\"transmode\"です。"},
    };
    // Each case runs a whole script: a define block with the command, game, then an empty start
    // label. An unknown option leaves all three settings at leftTop, false and false, and reports
    // a syntax error.
    for (const auto& c : cases) {
        test::ScriptRun r = test::runScript(std::string("*define\n") + c.define + "\ngame\n*start\nend\n");
        EXPECT_EQ(r.engine->gfx.defaultMode, c.mode) << c.define;
        EXPECT_EQ(r.engine->gfx.jpegMode, c.jpeg) << c.define;
        EXPECT_EQ(r.engine->gfx.noLoadError, c.noError) << c.define;
        EXPECT_EQ(r.errorCaption.empty() ? "" : r.errorCaption + ": " + r.errorMessage, c.error) << c.define;
    }
}

TEST(JpegRetryTag, ChangesBmpBehindTheLastDot) {
    struct Case {
        const char* tag;
        const char* retry;
    } cases[] = {
        {":a;bg\\x.bmp", ":a;bg\\x.jpg"}, {"x.BMP", "x.BMP"}, {"a.b\\x.bm", "a.b\\x.jp"},
        {"x.bxp", "x.jxp"}, {"x.png", "x.png"}, {"nodot", "nodot"},
    };
    // Only the part after the last dot changes, and only lowercase letters: x.BMP, x.png and nodot
    // come back unchanged, and a dot in a folder name is passed over.
    for (const auto& c : cases) EXPECT_EQ(jpegRetryTag(c.tag), c.retry) << c.tag;
}

}  // namespace
}  // namespace vm

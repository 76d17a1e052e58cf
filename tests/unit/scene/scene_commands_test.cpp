// The scene commands as a script uses them: pictures on the window, the
// dirty rectangle they leave, the model values and the errors.
#include <gtest/gtest.h>

#include "graphics/scene.h"
#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "scene_rig.h"
#include "test_support.h"

namespace vm::test {
namespace {

// Runs short scene scripts on a 320 × 240 screen and checks what they leave behind: window pixels,
// the scene's dirty rectangle, sprite and standing-picture values, variables and error texts. Each
// run uses the fixture BMPs from gameWithPictures, whose pictures carry kKey at their top-left so
// the transparency of that pixel shows on the window. run checks for a clean exit and returns the
// run with its engine and window. Plug-in and sound calls are checked with recording
// implementations installed on an engine before its game starts.
constexpr uint32_t kKey = 0xFF00FF, kInk = 0x3366CC;

// A game folder with s.bmp (4 × 3, key colour at its top-left) and
// tall.bmp (40 × 100, the same), and small.bmp (160 × 120, red).
std::string gameWithPictures(const std::string& name) {
    const std::string dir = freshDir(name);
    Surface s = solid(4, 3, kInk);
    setPixel(s, 0, 0, kKey);
    writeBmp(dir + "/s.bmp", s);
    Surface tall = solid(40, 100, kInk);
    setPixel(tall, 0, 0, kKey);
    writeBmp(dir + "/tall.bmp", tall);
    writeBmp(dir + "/small.bmp", solid(160, 120, 0xFF0000));
    return dir;
}

GameRun run(const std::string& body, const std::string& defines = "") {
    GameRun r = runGameBody(gameWithPictures("scene_commands"), body, defines);
    EXPECT_EQ(r.exitCode, 0) << body << "\n" << r.errorCaption << ": " << r.errorMessage;
    return r;
}

TEST(SceneCommands, StandingPicturesSitOnTheirCentresAndTheBaseline) {
    struct Case {
        const char* defines;
        const char* body;
        int slot, x, y;
    } cases[] = {
        {"", "ld l,\"tall.bmp\",1", 0, 80 - 20, 240 - 100},
        {"", "ld c,\"tall.bmp\",1", 1, 160 - 20, 140},
        {"", "ld R,\"tall.bmp\",1", 2, 240 - 20, 140},
        {"humanpos 50,150,250\nunderline 200", "ld r,\"tall.bmp\",1", 2, 250 - 20, 100},
    };
    // Standing x is the slot's centre minus half the 40-wide picture, and y is the baseline minus
    // its 100 rows. The centres for l, c and r default to 80, 160 and 240, and the baseline to
    // 240. humanpos and underline move them, giving 250 − 20 and 200 − 100. R and r both select
    // slot 2.
    for (const Case& c : cases) {
        GameRun r = run(c.body, c.defines);
        const StandingPicture& picture = r.engine->scene.standing[static_cast<size_t>(c.slot)];
        EXPECT_EQ(picture.x, c.x) << c.body;
        EXPECT_EQ(picture.y, c.y) << c.body;
        // (x+1, y) is ink, while the key pixel at (x, y) leaves the window black. (x+39, y+99) is
        // the last column and x+40 is past it.
        EXPECT_EQ(r.platform->windowPixel(c.x + 1, c.y), kInk) << c.body;
        EXPECT_EQ(r.platform->windowPixel(c.x, c.y), 0u) << c.body << ": the key pixel is transparent";
        EXPECT_EQ(r.platform->windowPixel(c.x + 39, c.y + 99), kInk) << c.body;
        EXPECT_EQ(r.platform->windowPixel(c.x + 40, c.y + 99), 0u) << c.body;
    }
}

TEST(SceneCommands, BackgroundsFillOrCentreAndRemoveTheStandingPictures) {
    // small.bmp is 160 × 120 and is centred, covering x 80..239 and y 60..179. The pixels just
    // outside stay black.
    GameRun r = run("ld c,\"tall.bmp\",1\nbg \"small.bmp\",1");
    WindowPlatform& p = *r.platform;
    EXPECT_EQ(p.windowPixel(80, 60), 0xFF0000u);
    EXPECT_EQ(p.windowPixel(239, 179), 0xFF0000u);
    EXPECT_EQ(p.windowPixel(79, 60), 0u);
    EXPECT_EQ(p.windowPixel(240, 179), 0u);
    // Setting the background removes the standing picture loaded before it.
    EXPECT_FALSE(r.engine->scene.standing[1].defined());
    EXPECT_EQ(r.engine->scene.bgTag, "small.bmp");
    struct Case {
        const char* body;
        uint32_t colour;
    } colours[] = {{"bg #12ab34,1", 0x12AB34}, {"bg white,1", 0xFFFFFF}, {"bg white,1\nbg black,1", 0}};
    // A colour may be #rrggbb or a name, and a later bg replaces an earlier one.
    for (const Case& c : colours) EXPECT_EQ(run(c.body).platform->windowPixel(300, 200), c.colour) << c.body;
}

TEST(SceneCommands, CommandsMarkTheAreasTheyChange) {
    // none is all zero, and whole ends at 319, 239 on the 320 × 240 screen.
    const ClipRect none{0, 0, 0, 0}, whole{0, 0, 319, 239};
    struct Case {
        const char* body;
        ClipRect dirty;
    } cases[] = {
        {"lsph 1,\"s.bmp\",10,10\namsp 1,50,60", none},
        {"lsph 1,\"s.bmp\",10,10\namsp 1,50,60\nvsp 1,1", {50, 60, 55, 64}},
        {"lsp 1,\"*5\"", whole},
        {"lsp 1,\"s.bmp\",10,10\nprint 1", none},
        {"lsp 1,\"s.bmp\",10,10\nprint 1\ncsp 1", {10, 10, 15, 14}},
        {"lsp 1,\"s.bmp\",10,10\nlsp 2,\"s.bmp\",100,100\nprint 1\nspstr \"C1 M2,30,40\"", {10, 10, 105, 104}},
        {"lsp 1,\"s.bmp\",10,10\nprint 1\nspstr \"P1,2\"", {10, 10, 15, 14}},
        {"lsp 1,\"s.bmp\",10,10\nprint 1\nspstr \"P1\"", none},
        {"lsp 1,\"s.bmp\",-5,230\nprint 1\ncell 1,1", {0, 230, 0, 234}},
        {"bar 0,5,10,20,30,4,10,#ff0000", {10, 20, 40, 24}},
        {"prnum 3,5,10,20,8,12,#ff0000", {10, 20, 34, 32}},
        {"nega 1", whole},
        {"bar 0,1,300,200,2147483647,2147483647,1,#ffffff", {300, 200, 319, 239}},
    };
    // s.bmp at 10,10 marks 10..15 × 10..14, and a bar at 10,20, 30 wide and 4 high, marks 10..40 ×
    // 20..24. prnum with three 8-wide places from x 10 ends at 34. A sprite at x −5 is clipped to
    // left 0. A bar of 2147483647 × 2147483647 at 300,200 is clipped to 319, 239 instead of
    // overflowing. A hidden sprite marks nothing when moved, and print 1 leaves nothing marked.
    for (const Case& c : cases) {
        GameRun r = run(c.body);
        const ClipRect d = r.engine->scene.dirty;
        // Comparing the edges as arrays makes a failure print all four together.
        EXPECT_EQ((std::array{d.left, d.top, d.right, d.bottom}),
                  (std::array{c.dirty.left, c.dirty.top, c.dirty.right, c.dirty.bottom}))
            << c.body;
    }
}

TEST(SceneCommands, SpriteValuesAfterCommands) {
    struct Case {
        const char* body;
        int x, y, alpha, cell, visible;
    } cases[] = {
        {"lsp 1,\"s.bmp\",0,0\nmsp 1,1,2,-55", 1, 2, 200, 0, 1},
        {"lsp 1,\"s.bmp\",0,0,10\nmsp 1,0,0,-55", 0, 0, 0, 0, 1},
        {"lsp 1,\"s.bmp\",0,0\namsp 1,7,8,300", 7, 8, 255, 0, 1},
        {"lsp 1,\"s.bmp\",0,0,100\ncell 1,5\nlsp 1,\"s.bmp\",5,6", 5, 6, 100, 0, 1},
        {"lsp 1,\"s.bmp\",0,0\ndrawsp 1,0,100,0,0", 0, 0, 100, 0, 1},
        {"lsp 1,\"s.bmp\",0,0\ndrawsp2 1,0,100,0,0,100,100,0", 0, 0, -1, 0, 1},
        {"lsp 1,\"s.bmp\",0,0\ndrawsp3 1,0,100,0,0,1000,0,0,1000", 0, 0, -1, 0, 1},
        {"lsph 1,\"s.bmp\",3,4\nspstr \"M1,30,40\"", 30, 40, -1, 0, 1},
        {"lsp 1,\"s.bmp\",3,4\ncsp -1", -1000, -1000, -1, 0, 1},  // csp keeps the flag
    };
    // lsp leaves alpha at −1 unless one is given. msp adds to it as if it were 255, so −55 gives
    // 200, and results are clamped to 0..255, as the 10 − 55 and 300 cases show. Reloading resets
    // the cell to 0 but keeps alpha 100. drawsp sets alpha, drawsp2 and drawsp3 leave it alone,
    // and csp −1 puts the sprite at −1000, −1000.
    for (const Case& c : cases) {
        GameRun r = run(c.body);
        const Sprite& sprite = r.engine->scene.sprites[1];
        EXPECT_EQ(sprite.x, c.x) << c.body;
        EXPECT_EQ(sprite.y, c.y) << c.body;
        EXPECT_EQ(sprite.surface.alpha, c.alpha) << c.body;
        EXPECT_EQ(sprite.surface.cell, c.cell) << c.body;
        EXPECT_EQ(bool(sprite.visible), bool(c.visible)) << c.body;
    }
}

TEST(SceneCommands, QueriesStoreIntoVariables) {
    // tall.bmp is 40 × 100 with one cell. getspmode gives 0 both for sprite 4, which vsp hid, and
    // for sprite 9, which was never loaded.
    GameRun r = run("lsp 4,\"tall.bmp\",0,0\nvsp 4,0\ngetspsize 4,%1,%2,%3\ngetspmode %4,4\ngetspmode %5,9");
    const VariableStore& v = r.engine->vars;
    EXPECT_EQ(v.getInt(1), 40);
    EXPECT_EQ(v.getInt(2), 100);
    EXPECT_EQ(v.getInt(3), 1);
    EXPECT_EQ(v.getInt(4), 0);
    EXPECT_EQ(v.getInt(5), 0);
}

TEST(SceneCommands, PrintShowsTheDirtyAreaOnlyWithAnEffect) {
    // After print 0 the sprite is not on the window, while print 1 and print 10 with a duration
    // both show it.
    EXPECT_EQ(run("lsp 1,\"s.bmp\",10,10\nprint 0").platform->windowPixel(11, 11), 0u);
    EXPECT_EQ(run("lsp 1,\"s.bmp\",10,10\nprint 1").platform->windowPixel(11, 11), kInk);
    EXPECT_EQ(run("lsp 1,\"s.bmp\",10,10\nprint 10,100").platform->windowPixel(11, 11), kInk);
}

TEST(SceneCommands, OffScreenDrawingShowsOnlyAfterDraw) {
    // drawfill paints only the display surface, and the window stays black until draw presents it.
    GameRun before = run("drawfill 255,0,0");
    EXPECT_EQ(before.platform->windowPixel(5, 5), 0u);
    EXPECT_EQ(pixel(before.engine->gfx.displaySurface, 5, 5), 0xFF0000u);
    // The window keeps the red after drawclear. ofscpy copies the display into the background
    // surface, and bgcpy tags the background *bgcpy.
    GameRun after = run("drawfill 255,0,0\ndraw\ndrawclear\nofscpy\nbgcpy");
    EXPECT_EQ(after.platform->windowPixel(5, 5), 0xFF0000u);
    EXPECT_EQ(pixel(after.engine->gfx.bgSurface, 5, 5), 0xFF0000u) << "ofscpy took the window back";
    EXPECT_EQ(after.engine->scene.bgTag, "*bgcpy");
}

TEST(SceneCommands, ScriptErrors) {
    // The run must end with exit code 1 and exactly this caption and message, compared as UTF-8.
    expectScriptErrors(gameWithPictures("scene_errors"), {
        {"", "msp 7,1,1", "エラー", "定義されていないスプライト7を使おうとしました。"},
        {"", "amsp 8,1,1", "エラー", "定義されていないスプライト8を使おうとしました。"},
        {"humanz 1000", "", "エラー", "humanz指定が範囲外です。"},
        {"", "monocro grey", "構文エラー",
         "monocro命令の次は#rrggbbで色指定、もしくは、offでモノクロ指定を解除、です。"},
        {"", "spstr \"X1\"", "エラー", "拡張ボタン指定が間違っています：X1"},
        {"", "spstr \"M5,1,2\"", "エラー", "拡張ボタン指定が間違っています：M5,1,2"},
        {"", "spstr \"C12345678901234567890\"", "構文エラー", "数字が長すぎます。:C12345678901234567890"},
        {"", "getspsize 1,%1,2", "構文エラー", "getspsizeの第三引数は数字変数です。"},
        {"", "getspsize 1,x,%2", "構文エラー", "getspsizeの第ニ引数は数字変数です。"},
        {"", "lsp 1000,\"s.bmp\",0,0", "エラー", "スプライト番号が範囲外です（0～999）：1000"},
        {"", "bar 100,1,1,1,1,1,1,#ffffff", "エラー", "barの番号が範囲外です（0～99）：100"},
        {"", "ld x,\"s.bmp\",1", "構文エラー", "立ち絵の位置はl、c、rのどれかです。"},
    });
}


// Plug-ins and a sound output that note what they were asked.
struct NotingPlugins : GraphicsPlugins {
    // Records into a list owned by the test, which must outlive the engine's use of the plug-in.
    explicit NotingPlugins(std::vector<std::string>& calls) : calls(calls) {}
    void drawLayer(Engine&, int layer, Surface& scene, const ClipRect&) override {
        calls.push_back("draw " + std::to_string(layer));
        // Painting pixel (0,0) of the scene shows on the window that the layer's output was used.
        scene.fill(0, 0, 1, 1, 0xABCDEF);
    }
    bool runEffect(Engine&, const std::string& lib, const std::string& params, int duration,
                   const ClipRect&) override {
        calls.push_back("effect " + lib + " " + params + " " + std::to_string(duration));
        return true;
    }
    std::vector<std::string>& calls;
};
struct NotingSound : SoundOutput {
    explicit NotingSound(std::vector<std::string>& calls) : calls(calls) {}
    void play(Engine&, int channel, const std::string& file) override {
        // An empty file name is recorded as it is, giving "sound 4 " with a trailing space.
        calls.push_back("sound " + std::to_string(channel) + " " + file);
    }
    std::vector<std::string>& calls;
};

TEST(SceneCommands, LayerSoundEffectPluginsAndTheButtonPictureAreUsed) {
    std::vector<std::string> seen;
    const std::string dir = gameWithPictures("scene_hooks");
    // The engine is built here instead of through runGameBody, so the plug-ins, the sound output
    // and the button picture are in place before the game starts. The script is written with its
    // own header.
    auto platform = std::make_unique<WindowPlatform>();
    Engine e(*platform, dir);
    e.gfx.plugins = std::make_unique<NotingPlugins>(seen);
    e.sound.output = std::make_unique<NotingSound>(seen);
    e.gfx.buttonPicture = solid(8, 8, 0x00FF00);
    writeFile(dir + "/0.txt", utf8ToSjis(";mode320\n*define\ngame\n*start\n"
                                         "lsp 2,\"*7\"\nprint 1\nspstr \"S3,(se.wav) S4,()\"\n"
                                         "print 99,50,\"fx.dll/a/b\"\nblt 10,10,4,4,0,0\nend\n"));
    EXPECT_EQ(runGame(e), 0) << sjisToUtf8(e.interp.lastErrorMessage);
    // print 1 draws layer 7 for the *7 sprite, S3 and S4 then play sounds, and the effect print
    // draws the layer again before handing fx.dll the rest of its name, a/b, and duration 50.
    EXPECT_EQ(seen, (std::vector<std::string>{"draw 7", "sound 3 se.wav", "sound 4 ", "draw 7", "effect fx.dll a/b 50"}));
    EXPECT_EQ(platform->windowPixel(0, 0), 0xABCDEFu);
    // blt puts part of the green button picture at 10,10, so (12,12) is green.
    EXPECT_EQ(platform->windowPixel(12, 12), 0x00FF00u);
}


TEST(SceneCommands, NumbersAreDrawnRightAlignedInThreePlaces) {
    // prnum 0 shows the value 7 at 10,20 in red, with 16 × 24 places, so three places cover x
    // 10..57 and y 20..43.
    GameRun r = run("prnum 0,7,10,20,16,24,#ff0000\nprint 1");
    WindowPlatform& p = *r.platform;
    int inked[3] = {0, 0, 0}, stray = 0, notRed = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const uint32_t c = p.windowPixel(x, y);
            if (c == 0) continue;
            if (c & 0x00FFFF) ++notRed;
            const bool inside = x >= 10 && x < 58 && y >= 20 && y < 44;
            // (x − 10) / 16 picks the place. 7 has only a units digit, so the hundreds and tens
            // places must stay empty.
            if (inside) ++inked[(x - 10) / 16];
            else ++stray;
        }
    }
    EXPECT_EQ(inked[0], 0) << "blank hundreds";
    EXPECT_EQ(inked[1], 0) << "blank tens";
    EXPECT_GT(inked[2], 10) << "the digit 7";
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(notRed, 0);
}

}  // namespace
}  // namespace vm::test

// Transition effects on the virtual clock: the intermediate pictures the
// algorithms define, the end state, the speed and skip rules, errors.
#include <gtest/gtest.h>

#include <map>

#include "graphics/effects.h"
#include "graphics/mul_table.h"
#include "graphics/scene.h"
#include "scene_rig.h"
#include "test_support.h"

namespace vm::test {
namespace {

constexpr uint32_t kBefore = 0x10A0F0, kAfter = 0xF04020;

// The window shows kBefore everywhere, the scene is kAfter everywhere.
void prepare(SceneRig& rig) {
    // Any window pixel now tells whether the effect reached it: kBefore not yet, kAfter done.
    Engine& e = rig.e();
    const int w = e.script.screenWidth, h = e.script.screenHeight;
    e.gfx.displaySurface.fill(0, 0, w, h, kBefore);
    e.frame.showFrom(e.gfx.displaySurface, wholeScreen(e));
    e.gfx.sceneSurface.fill(0, 0, w, h, kAfter);
}

// Byte 0 is the low byte, blue; byte 1 is green and byte 2 is red.
uint8_t channel(uint32_t rgb, int byte) { return uint8_t(rgb >> (8 * byte)); }

void expectWindowEverywhere(SceneRig& rig, uint32_t rgb, const char* what) {
    for (int y = 0; y < rig.p().height; ++y)
        for (int x = 0; x < rig.p().width; ++x)
            if (rig.p().windowPixel(x, y) != rgb) {
                ADD_FAILURE() << what << ": window pixel " << x << "," << y << " is " << std::hex
                              << rig.p().windowPixel(x, y);
                // Stops at the first wrong pixel so a failed effect reports one line, not
                // thousands.
                return;
            }
}

TEST(Effects, CrossfadeShowsHalfTheBytesAtEachLevel) {
    SceneRig rig(64, 48);
    prepare(rig);
    std::map<uint32_t, uint32_t> seen;
    // onClock runs whenever the virtual clock moves, and a later reading at the same time
    // overwrites the earlier one.
    rig.p().onClock = [&](uint32_t t) { seen[t] = rig.p().windowPixel(0, 0); };
    const uint32_t t0 = rig.p().clock;
    // 512 ms: every 2 ms frame (one pump) raises the level by 2 × 256 / 512 = 1.
    runEffect(rig.e(), 10, 512, "", nullptr);
    // Frame k (level k + 1) is on the window from t0 + 2k until t0 + 2k + 2.
    // It computed the odd bytes (green) when k is even; blue and red still
    // hold the level of frame k − 1.
    for (int k : {0, 1, 10, 101, 200}) {
        // For k = 0, green is mixed at level 1, while blue and red are at level 0 and keep
        // kBefore's bytes.
        const uint32_t shown = seen.at(t0 + 2 * k + 2);
        const int fresh = k + 1, stale = k;
        for (int byte = 0; byte < 3; ++byte) {
            const bool computed = (byte % 2 == 1) == (k % 2 == 0);
            const int level = computed ? fresh : stale;
            const uint8_t expect = level == 0 ? channel(kBefore, byte)
                                              : mixByte(channel(kAfter, byte), channel(kBefore, byte), level);
            EXPECT_EQ(channel(shown, byte), expect) << "frame " << k << " byte " << byte;
        }
    }
    expectWindowEverywhere(rig, kAfter, "after the fade");
    // The display surface ends holding the scene's colour as well.
    EXPECT_EQ(pixel(rig.e().gfx.displaySurface, 63, 47), kAfter);
    // 255 frames of 2 ms, then the 30 ms pause.
    EXPECT_EQ(rig.p().clock - t0, 254u * 2 + 30);
}

TEST(Effects, MaskWipeChangesDarkMaskAreasFirst) {
    SceneRig rig(64, 48);
    prepare(rig);
    Engine& e = rig.e();
    // A 4 × 2 mask, repeated over the screen: row 0 is 0, 60, 120, 250; row 1 all 200.
    Surface mask = stripes(4, 2, {0x000000, 0x3C3C3C, 0x787878, 0xFAFAFA});
    mask.fill(0, 1, 4, 2, 0xC8C8C8);
    // The mask goes into the game folder, where runEffect loads it by name.
    writeBmp(e.gameDir + "/mask.bmp", mask);
    std::map<uint32_t, std::array<uint32_t, 5>> seen;
    rig.p().onClock = [&](uint32_t t) {
        auto& p = rig.p();
        // The probes (8..11, 2) fall on mask row 0, columns 0..3, since 8 mod 4 = 0 and 2 mod 2 =
        // 0; (9, 3) falls on row 1, grey 200.
        seen[t] = {p.windowPixel(8, 2), p.windowPixel(9, 2), p.windowPixel(10, 2), p.windowPixel(11, 2),
                   p.windowPixel(9, 3)};
    };
    const uint32_t t0 = rig.p().clock;
    // 512 ms: 2 ms a level, and each frame takes 2 ms, so frame j has threshold j + 1.
    runEffect(e, 15, 512, "mask.bmp", nullptr);
    struct Probe {
        int threshold;
        std::array<uint32_t, 5> expect;
    } probes[] = {
        {1, {kAfter, kBefore, kBefore, kBefore, kBefore}},
        {60, {kAfter, kAfter, kBefore, kBefore, kBefore}},
        {199, {kAfter, kAfter, kAfter, kBefore, kBefore}},
        {200, {kAfter, kAfter, kAfter, kBefore, kAfter}},
    };
    // A pixel turns kAfter once the threshold reaches its mask grey: grey 200 still shows kBefore
    // at 199 and kAfter at 200, while grey 250 never turns within these probes.
    for (const Probe& probe : probes)
        EXPECT_EQ(seen.at(t0 + 2 * probe.threshold), probe.expect) << "threshold " << probe.threshold;
    expectWindowEverywhere(rig, kAfter, "after the wipe");
}

TEST(Effects, SpeedSkipAndCutSetTheDuration) {
    struct Case {
        const char* name;
        int speed;
        bool ctrl, cut;
        uint32_t minMs, maxMs;
        bool oneFrame;
    } cases[] = {
        {"normal", 0, false, false, 2048, 2048 + 40, false},
        {"speed 1", 1, false, false, 1024, 1024 + 40, false},
        {"skip", 0, true, false, 256, 256 + 40, false},
        {"skip with effectcut", 0, true, true, 0, 0, true},
        {"speed 2", 2, false, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SceneRig rig(64, 48);
        prepare(rig);
        Engine& e = rig.e();
        e.scene.effects.speed = c.speed;
        e.scene.effects.cut = c.cut;
        // Holding Ctrl is the skip: the effect takes an eighth of its time, or with effectcut
        // jumps to the end.
        if (c.ctrl) rig.p().held.insert(key::Ctrl);
        const uint32_t t0 = rig.p().clock;
        const int presentsBefore = rig.p().presents;
        // At speed 1 the effect takes half its time; at speed 2 it takes no time and shows one
        // frame.
        runEffect(e, 10, 2048, "", nullptr);
        const uint32_t took = rig.p().clock - t0;
        EXPECT_GE(took, c.minMs) << c.name;
        EXPECT_LE(took, c.maxMs) << c.name;
        if (c.oneFrame) {
            EXPECT_EQ(rig.p().presents - presentsBefore, 1) << c.name;
        }
        expectWindowEverywhere(rig, kAfter, c.name);
    }
}

TEST(Effects, APartialRectangleTouchesOnlyItselfExceptForSlides) {
    // Types 1 and 16 are left out, and 11..14 are the slides.
    for (int type : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18}) {
        SceneRig rig(64, 48);
        prepare(rig);
        Engine& e = rig.e();
        writeBmp(e.gameDir + "/m.bmp", stripes(3, 1, {0x000000, 0x808080, 0xF0F0F0}));
        // The part is inclusive: (29,20) is inside it and (30,20) is not.
        const ClipRect part{10, 5, 29, 20};
        runEffect(e, type, 160, "m.bmp", &part);
        const bool slide = type >= 11 && type <= 14;
        EXPECT_EQ(rig.p().windowPixel(10, 5), kAfter) << type;
        EXPECT_EQ(rig.p().windowPixel(29, 20), kAfter) << type;
        EXPECT_EQ(rig.p().windowPixel(30, 20), slide ? kAfter : kBefore) << type;
        EXPECT_EQ(rig.p().windowPixel(0, 0), slide ? kAfter : kBefore) << type;
        EXPECT_EQ(pixel(e.gfx.displaySurface, 20, 10), kAfter) << type;
        // The display changes only inside the part, even for slides.
        EXPECT_EQ(pixel(e.gfx.displaySurface, 40, 30), kBefore) << type << ": the display outside";
    }
}

TEST(Effects, MosaicOutLeavesThePixelatedScreenAllDirty) {
    SceneRig rig(64, 48);
    prepare(rig);
    Engine& e = rig.e();
    // (0,47) is the bottom-left pixel.
    setPixel(e.gfx.displaySurface, 0, 47, 0x0000FF);  // the first stored pixel of a block
    runEffect(e, 16, 100, "", nullptr);
    // The block is larger than the 64×48 screen, so the whole screen, window corner (63,0)
    // included, takes that one colour.
    EXPECT_EQ(pixel(e.gfx.displaySurface, 4, 43), 0x0000FFu) << "the 80-pixel block has its first colour";
    EXPECT_EQ(rig.p().windowPixel(63, 0), 0x0000FFu);
    const ClipRect d = dirtyRect(e);
    EXPECT_EQ(d.right, 63);
    EXPECT_EQ(d.bottom, 47);
}

TEST(Effects, AnEmptyDirtyRectangleRunsTheEffectOnPixelZero) {
    SceneRig rig(64, 48);
    prepare(rig);
    Engine& e = rig.e();
    const uint32_t t0 = rig.p().clock;
    // Nothing was marked dirty before this call.
    displayDirty(e, 10, 100, "");
    EXPECT_GE(rig.p().clock - t0, 100u);
    EXPECT_EQ(rig.p().windowPixel(0, 0), pixel(e.gfx.sceneSurface, 0, 0));
    // Only pixel (0,0) was updated; its neighbour still shows kBefore.
    EXPECT_EQ(rig.p().windowPixel(1, 0), kBefore);
}

TEST(Effects, ShakesRestoreTheDisplay) {
    struct Case {
        const char* name;
        void (*run)(Engine&);
        uint32_t minMs;
    } cases[] = {
        {"quake below 100 ms", [](Engine& e) { quake(e, 4, 99); }, 0},
        {"quake", [](Engine& e) { quake(e, 4, 300); }, 300},
        {"quakex", [](Engine& e) { quakeAxis(e, true, 2, 320); }, 320},
        {"quakey", [](Engine& e) { quakeAxis(e, false, 1, 160); }, 160},
        {"far beyond the screen", [](Engine& e) { quake(e, 2147483647, 200); }, 200},
    };
    for (const Case& c : cases) {
        SceneRig rig(64, 48);
        prepare(rig);
        const uint32_t t0 = rig.p().clock;
        c.run(rig.e());
        EXPECT_GE(rig.p().clock - t0, c.minMs) << c.name;
        // Quakes end with the window showing the display's kBefore, not the scene.
        expectWindowEverywhere(rig, kBefore, c.name);
    }
}

TEST(Effects, FlushoutEndsOnWhite) {
    SceneRig rig(64, 48);
    prepare(rig);
    Engine& e = rig.e();
    flushout(e, 270);
    expectWindowEverywhere(rig, 0xFFFFFF, "flushout");
    // Flushout paints the background and display surfaces white, not just the window.
    EXPECT_EQ(pixel(e.gfx.bgSurface, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(e.gfx.displaySurface, 5, 5), 0xFFFFFFu);
}

TEST(Effects, ScriptErrorsOfTheEffectCommands) {
    // Each row gives the define lines, the body, and the expected caption and message.
    expectScriptErrors(freshDir("effect_errors"), {
        {"", "print 7", "エラー", "未定義のエフェクトを使いました"},
        {"", "print 50,100", "エラー", "不正なエフェクト番号です。EFFECT命令をチェックしてください。"},
        {"", "print 99,100,\"fx.dll/1\"", "エラー", "エフェクトプラグインfx.dllが使えません。"},
        {"effect 1,1", "", "パラメータエラー", "effect命令の第一パラメータは2～255です。"},
        {"effect 256,10,100", "", "パラメータエラー", "effect命令の第一パラメータは2～255です。"},
        {"", "geteffectspeed 3", "構文エラー", "geteffectspeedの第一引数は数字変数です。"},
    });
}

TEST(Effects, DefinedSlotsRunWithTheirDurationAndMask) {
    const std::string dir = freshDir("effect_slots");
    writeBmp(dir + "/m.bmp", solid(2, 2, 0x808080));
    // bg black,1 is the last command, so the window ends black; geteffectspeed reads back the
    // speed set just before it.
    GameRun run = runGameBody(dir, "seteffectspeed 1\ngeteffectspeed %1\nbg #ff0000,5\nbg white,6\nbg black,1",
                              "effect 5,10,400\neffect 6,15,200,\"m.bmp\"\neffectblank 0");
    ASSERT_EQ(run.exitCode, 0) << run.errorMessage;
    const EffectSettings& fx = run.engine->scene.effects;
    EXPECT_EQ(fx.slots[5].type, 10);
    EXPECT_EQ(fx.slots[5].duration, 400);
    EXPECT_EQ(fx.slots[6].mask, "m.bmp");
    EXPECT_EQ(run.engine->vars.getInt(1), 1);
    EXPECT_EQ(run.platform->windowPixel(100, 100), 0u);
}


TEST(Effects, PanoramaSqueezesTheSidesAndLeavesTheDisplay) {
    SceneRig rig(64, 48);
    Engine& e = rig.e();
    // Row y of the background has grey 5 × y.
    for (int y = 0; y < 48; ++y) e.gfx.bgSurface.fill(0, y, 64, y + 1, 0x050505u * uint32_t(y));
    e.gfx.displaySurface.fill(0, 0, 64, 48, kBefore);
    panoramaTest(e);
    const Surface& scene = e.gfx.sceneSurface;
    for (int y : {0, 17, 47}) EXPECT_EQ(pixel(scene, 32, y), 0x050505u * uint32_t(y)) << "the middle column stays";
    // Column 0: rows 2 .. 45 stretched over the whole height.
    EXPECT_EQ(pixel(scene, 0, 0), 0x0A0A0Au);
    EXPECT_EQ(pixel(scene, 0, 47), 0x050505u * 45);
    EXPECT_EQ(rig.p().windowPixel(0, 0), 0x0A0A0Au);
    // The window shows the squeezed scene while the display surface keeps kBefore.
    EXPECT_EQ(pixel(e.gfx.displaySurface, 0, 0), kBefore);
}


TEST(Effects, EffectsStartFromWhatTheWindowShowsAfterOthersShowedTheDisplay) {
    SceneRig rig(64, 48);
    prepare(rig);
    Engine& e = rig.e();
    // Another part (the text engine, say) draws into the display and shows it.
    e.gfx.displaySurface.fill(0, 0, 64, 48, 0x00FF00);
    e.frame.showFrom(e.gfx.displaySurface, {0, 0, 63, 47});
    uint32_t afterFirstFrame = 0;
    rig.p().onClock = [&](uint32_t) {
        // Keeps only the first frame's reading.
        if (!afterFirstFrame) afterFirstFrame = rig.p().windowPixel(63, 0);
    };
    runEffect(e, 11, 800, "", nullptr);
    // The window showed green after prepare() showed kBefore, so the slide must start from the
    // window's current picture.
    EXPECT_EQ(afterFirstFrame, 0x00FF00u) << "the slide moved the window's own picture";
}

}  // namespace
}  // namespace vm::test

// Sprite animation: which cell a 3-cell sprite shows at chosen virtual times
// in each animation mode, and `spwait`.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/scene.h"
#include "scene_rig.h"
#include "test_support.h"

namespace vm::test {
namespace {

const std::vector<uint32_t> kCellColours = {0xAA0000, 0x00BB00, 0x0000CC};

// Sprite 3 at (2, 2): three 4 × 4 cells of the colours above, started at t0.
Sprite& animatedSprite(SceneRig& rig, int animMode, int interval, std::vector<int> times = {}) {
    Engine& e = rig.e();
    Sprite& sprite = e.scene.sprites[3];
    sprite.tag = "anim";
    sprite.surface.createBlank(12, 4);
    for (int cell = 0; cell < 3; ++cell) sprite.surface.fill(4 * cell, 0, 4 * cell + 4, 4, kCellColours[cell]);
    sprite.surface.cellCount = 3;
    sprite.surface.cellInterval = interval;
    sprite.surface.cellTimes = std::move(times);
    sprite.surface.animMode = animMode;
    sprite.surface.animStartTime = rig.p().clock;
    sprite.x = sprite.y = 2;
    sprite.visible = 1;
    return sprite;
}

// The cell on the window at each of `at` (ms after the start), ticking every ms.
std::vector<int> cellsOnWindow(SceneRig& rig, const std::vector<uint32_t>& at) {
    const uint32_t t0 = rig.p().clock;
    std::vector<int> cells;
    for (uint32_t t = 0; t <= at.back(); ++t) {
        rig.p().clock = t0 + t;
        animateTick(rig.e());
        for (uint32_t probe : at) {
            if (probe != t) continue;
            const uint32_t shown = rig.p().windowPixel(3, 3);
            int cell = -1;
            for (int c = 0; c < 3; ++c)
                if (kCellColours[static_cast<size_t>(c)] == shown) cell = c;
            cells.push_back(cell);
        }
    }
    return cells;
}

TEST(Animation, ThreeCellsInEachModeAtChosenTimes) {
    struct Case {
        const char* name;
        int mode;
        int interval;
        std::vector<int> times;
        std::vector<uint32_t> at;
        std::vector<int> cells;
    } cases[] = {
        // A cell moves on when more than its time has passed since the last move.
        {"loop", 0, 100, {}, {0, 100, 101, 202, 303, 404}, {-1, -1, 1, 2, 0, 1}},
        {"one-shot", 1, 100, {}, {101, 202, 303, 2000}, {1, 2, 2, 2}},
        {"ping-pong", 2, 100, {}, {101, 202, 303, 404, 505, 606}, {1, 2, 1, 0, 1, 2}},
        {"per-cell times", 0, -1, {50, 200, 20}, {50, 51, 251, 252, 272, 273}, {-1, 1, 1, 2, 2, 0}},
        {"mode 3 never moves", 3, Surface::kNoAutoAdvance, {}, {1000, 100000}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SceneRig rig(16, 8);
        animatedSprite(rig, c.mode, c.interval, c.times);
        // Nothing was shown before the first move: the window is still black (-1).
        EXPECT_EQ(cellsOnWindow(rig, c.at), c.cells) << c.name;
    }
}

TEST(Animation, AOneShotAnimationIsNotRedrawnOnItsLastCell) {
    SceneRig rig(16, 8);
    Sprite& sprite = animatedSprite(rig, 1, 10);
    cellsOnWindow(rig, {100});
    EXPECT_EQ(sprite.surface.cell, 2);
    const int presents = rig.p().presents;
    cellsOnWindow(rig, {100});
    EXPECT_EQ(rig.p().presents, presents);
}

TEST(Animation, InvisibleSpritesAndStandingPicturesAnimateAsTheySay) {
    SceneRig rig(16, 8);
    Engine& e = rig.e();
    Sprite& sprite = animatedSprite(rig, 0, 10);
    sprite.visible = 0;
    StandingPicture& standing = e.scene.standing[0];
    standing.tag = "st";
    standing.surface = sprite.surface;
    rig.p().clock += 11;
    animateTick(e);
    EXPECT_EQ(sprite.surface.cell, 0) << "hidden sprites stand still";
    EXPECT_EQ(standing.surface.cell, 1);
}

TEST(Animation, SpwaitRunsTheAnimationThroughOnce) {
    struct Case {
        const char* name;
        int mode;
        uint32_t minMs, maxMs;
        int cellAfter;
    } cases[] = {
        // Mode 0: to the last cell (about 2 × 100 ms), then that cell's time held.
        {"loop", 0, 300, 310, 2},
        // Mode 1: to the last cell, then one more interval.
        {"one-shot", 1, 300, 310, 2},
        // Mode 2: out to the last cell and back to 0, then its time held.
        {"ping-pong", 2, 500, 515, 0},
    };
    for (const Case& c : cases) {
        SceneRig rig(16, 8);
        Sprite& sprite = animatedSprite(rig, c.mode, 100);
        const uint32_t t0 = rig.p().clock;
        waitForSpriteAnimation(rig.e(), 3);
        const uint32_t took = rig.p().clock - t0;
        EXPECT_GE(took, c.minMs) << c.name;
        EXPECT_LE(took, c.maxMs) << c.name;
        EXPECT_EQ(sprite.surface.cell, c.cellAfter) << c.name;
        EXPECT_EQ(sprite.surface.cellInterval, 100) << c.name << ": the interval comes back";
    }
}

TEST(Animation, SpwaitReturnsAtOnceWhenNothingWouldEverMove) {
    SceneRig rig(16, 8);
    Sprite& sprite = animatedSprite(rig, 3, 100);
    const uint32_t t0 = rig.p().clock;
    waitForSpriteAnimation(rig.e(), 3);
    sprite.surface.animMode = 0;
    sprite.visible = 0;
    waitForSpriteAnimation(rig.e(), 3);
    waitForSpriteAnimation(rig.e(), 4);
    EXPECT_EQ(rig.p().clock, t0);
}


TEST(Animation, TaggedSpritesAnimateAndSpwaitFromAScript) {
    const std::string dir = freshDir("anim_script");
    Surface cells;
    cells.createBlank(12, 4);
    for (int cell = 0; cell < 3; ++cell) cells.fill(4 * cell, 0, 4 * cell + 4, 4, kCellColours[cell]);
    writeBmp(dir + "/cells.bmp", cells);
    GameRun r = runGameBody(dir, "lsp 3,\":c/3,<50,200,20>,1;cells.bmp\",2,2\nprint 1\nspwait 3");
    ASSERT_EQ(r.exitCode, 0) << r.errorMessage;
    const Surface& s = r.engine->scene.sprites[3].surface;
    EXPECT_EQ(s.cellInterval, -1);
    EXPECT_EQ(s.cell, 2);
    EXPECT_EQ(r.platform->windowPixel(3, 3), kCellColours[2]);
}

}  // namespace
}  // namespace vm::test

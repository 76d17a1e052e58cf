// Screen composition: exact pixels of the scene surface for each sprite mode,
// the layer order, filters and overlays.
#include <gtest/gtest.h>

#include "graphics/scene.h"
#include "scene_rig.h"

namespace vm::test {
namespace {

constexpr uint32_t kBg = 0x204080;

// Returns the slot so callers can adjust more fields after placing the picture.
Sprite& putSprite(Engine& e, int n, Surface picture, int x, int y) {
    Sprite& sprite = e.scene.sprites[static_cast<size_t>(n)];
    sprite.tag = "test" + std::to_string(n);
    sprite.surface = std::move(picture);
    sprite.x = x;
    sprite.y = y;
    sprite.visible = 1;
    return sprite;
}

// Standing pictures get no visible flag here.
void putStanding(Engine& e, int slot, Surface picture, int x, int y) {
    StandingPicture& s = e.scene.standing[static_cast<size_t>(slot)];
    s.tag = "standing";
    s.surface = std::move(picture);
    s.x = x;
    s.y = y;
}

void colourBackground(Engine& e, uint32_t rgb) {
    // Fills only the screen-sized area of the background surface.
    e.gfx.bgSurface.fill(0, 0, e.script.screenWidth, e.script.screenHeight, rgb);
}

TEST(Composition, DrawsASpriteOverTheBackgroundInEachMode) {
    const uint32_t kKey = 0x00FF00, kInk = 0xC0A000;
    // Four columns: key colour, ink, ink, and (in alpha mode) the mask half.
    // Mixed values per channel: floor(s·w/255) + floor(d·(255-w)/255).
    struct Case {
        const char* name;
        TransMode mode;
        int alpha;
        // Worked for "copy alpha 100" on the key column: red is 0 + floor(32·155/255) = 19 (0x13),
        // green is 100 + floor(64·155/255) = 138 (0x8A), blue is 0 + floor(128·155/255) = 77
        // (0x4D).
        uint32_t expectKeyColumn, expectInk;
    } cases[] = {
        {"copy", TransMode::copy, -1, kKey, kInk},
        {"copy alpha 100", TransMode::copy, 100, 0x138A4D, 0x5E644D},
        {"leftTop", TransMode::leftTop, -1, kBg, kInk},
        {"leftTop alpha 60", TransMode::leftTop, 60, kBg, 0x455561},
        {"key", TransMode::key, -1, kBg, kInk},
    };
    for (const Case& c : cases) {
        SceneRig rig(32, 24);
        Engine& e = rig.e();
        colourBackground(e, kBg);
        // A 3×2 sprite at (4,6) covers x 4..6 and y 6..7. leftTop takes its key from the top-left
        // pixel, so column 0 shows the background.
        Surface picture = stripes(3, 2, {kKey, kInk, kInk});
        picture.mode = c.mode;
        picture.alpha = c.alpha;
        // Key mode matches the pure-green key through this green value.
        picture.keyGreen = 0xFF;
        putSprite(e, 5, std::move(picture), 4, 6);
        compose(e, nullptr);
        const Surface& scene = e.gfx.sceneSurface;
        EXPECT_EQ(pixel(scene, 4, 6), c.expectKeyColumn) << c.name;
        EXPECT_EQ(pixel(scene, 5, 7), c.expectInk) << c.name;
        EXPECT_EQ(pixel(scene, 7, 6), kBg) << c.name << ": right of the sprite";
        EXPECT_EQ(pixel(scene, 4, 8), kBg) << c.name << ": below the sprite";
    }
}

TEST(Composition, AlphaSpritesMixByTheirMaskAndAlpha) {
    // Colour half of three pixels, mask half 0 (opaque), 128 and 255 (clear).
    struct Case {
        int alpha;
        // Worked for alpha 200 over mask 0: red is 200 + floor(32·55/255) = 206 (0xCE).
        uint32_t expect[3];
    } cases[] = {
        // Mask 128 weighs white by 127 over kBg; with alpha 200, by floor(127·200/255) = 99.
        {-1, {0xFFFFFF, 0x8F9FBF, kBg}},
        {200, {0xCED5E3, 0x768AB1, kBg}},
    };
    for (const Case& c : cases) {
        SceneRig rig(32, 24);
        Engine& e = rig.e();
        colourBackground(e, kBg);
        Surface picture = stripes(6, 1, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x808080, 0xFFFFFF});
        picture.mode = TransMode::alpha;
        picture.alpha = c.alpha;
        putSprite(e, 0, std::move(picture), 0, 0);
        compose(e, nullptr);
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel(e.gfx.sceneSurface, x, 0), c.expect[x]) << c.alpha << " x " << x;
        // x 3 is the first mask pixel, just past the 3-pixel colour half.
        EXPECT_EQ(pixel(e.gfx.sceneSurface, 3, 0), kBg) << "the mask half is not drawn";
    }
}

TEST(Composition, SpritesAboveHumanZLieBehindTheStandingPictures) {
    SceneRig rig(32, 24);
    Engine& e = rig.e();
    colourBackground(e, kBg);
    // Standing picture over x 0..9; sprites 500 and 499 both over x 5..14;
    // sprite 0 over sprite 1 where they meet.
    putStanding(e, 1, solid(10, 4, 0x111111), 0, 0);
    putSprite(e, 500, solid(10, 4, 0x500500), 5, 0);
    putSprite(e, 499, solid(10, 2, 0x499499), 5, 2);
    putSprite(e, 1, solid(4, 4, 0x000001), 20, 0);
    putSprite(e, 0, solid(4, 4, 0x000000), 22, 0);
    compose(e, nullptr);
    const Surface& scene = e.gfx.sceneSurface;
    // With the default setting, sprite 500 is behind the standing picture and 499 in front, so the
    // boundary lies between them.
    EXPECT_EQ(pixel(scene, 6, 0), 0x111111u) << "500 is behind the standing picture";
    EXPECT_EQ(pixel(scene, 12, 0), 0x500500u) << "500 outside the standing picture";
    EXPECT_EQ(pixel(scene, 6, 3), 0x499499u) << "499 is in front of it";
    EXPECT_EQ(pixel(scene, 22, 0), 0x000000u) << "sprite 0 is the front-most";
    e.scene.humanZ = 500;
    compose(e, nullptr);
    EXPECT_EQ(pixel(scene, 6, 0), 0x500500u) << "humanz 500 brings 500 to the front";
}

TEST(Composition, HumanOrderPutsTheFirstLetterInFront) {
    struct Case {
        const char* order;
        uint32_t front;
    } cases[] = {{"", 0x0000CC}, {"rcl", 0x0000CC}, {"CLR", 0x0000BB}, {"lrc", 0x0000AA}};
    for (const Case& c : cases) {
        SceneRig rig(32, 24);
        Engine& e = rig.e();
        putStanding(e, 0, solid(4, 4, 0x0000AA), 0, 0);
        putStanding(e, 1, solid(4, 4, 0x0000BB), 0, 0);
        putStanding(e, 2, solid(4, 4, 0x0000CC), 0, 0);
        e.scene.humanOrder = c.order;
        compose(e, nullptr);
        EXPECT_EQ(pixel(e.gfx.sceneSurface, 1, 1), c.front) << '"' << c.order << '"';
    }
}

TEST(Composition, AllSpritesHiddenKeepsStandingPicturesOnlyWithNoteraseman) {
    for (bool keep : {false, true}) {
        SceneRig rig(32, 24);
        Engine& e = rig.e();
        colourBackground(e, kBg);
        putStanding(e, 0, solid(4, 4, 0x0000AA), 0, 0);
        putSprite(e, 3, solid(4, 4, 0x0000DD), 10, 0);
        e.scene.allSpritesHidden = true;
        e.scene.keepStandingWhenHidden = keep;
        compose(e, nullptr);
        // The sprite stays hidden whether or not standing pictures are kept.
        EXPECT_EQ(pixel(e.gfx.sceneSurface, 10, 0), kBg);
        EXPECT_EQ(pixel(e.gfx.sceneSurface, 0, 0), keep ? 0x0000AAu : kBg) << keep;
    }
}

TEST(Composition, NegaAndMonocroApplyInTheChosenOrder) {
    const uint32_t colour = 0x306090, tint = 0xFF8040;
    // Inverted: 0xCF9F6F. Toned: the mean grey (96, or 159 inverted) times
    // each tint channel / 255, rounded down.
    struct Case {
        int nega;
        bool mono;
        uint32_t expect;
    } cases[] = {
        {1, false, 0xCF9F6F},
        {0, true, 0x603018},
        {1, true, 0x9F4F27},
        {2, true, 0x9FCFE7},
    };
    for (const Case& c : cases) {
        SceneRig rig(16, 8);
        Engine& e = rig.e();
        colourBackground(e, colour);
        // Worked for mono alone: the mean (48 + 96 + 144)/3 = 96 gives 96, floor(96·128/255) = 48
        // and floor(96·64/255) = 24. Nega 1 inverts before toning and nega 2 after, since 0x603018
        // inverted is 0x9FCFE7.
        e.scene.negaMode = c.nega;
        e.scene.monoOn = c.mono;
        e.scene.monoTint = tint;
        compose(e, nullptr);
        EXPECT_EQ(pixel(e.gfx.sceneSurface, 3, 3), c.expect) << "nega " << c.nega << " mono " << c.mono;
    }
}

TEST(Composition, BarsFillTheirShareAndStayInsideTheRectangle) {
    SceneRig rig(32, 24);
    Engine& e = rig.e();
    colourBackground(e, kBg);
    // The bar's filled share covers x 2..7 and y 2..4.
    e.scene.bars[0] = {2, 2, 20, 3, 30, 100, 0xFF0000};  // 20 × 30 / 100 = 6 pixels
    e.scene.bars[1] = {2, 10, 20, 3, 5, 0, 0x00FF00};    // no maximum: nothing, no crash
    compose(e, nullptr);
    const Surface& scene = e.gfx.sceneSurface;
    EXPECT_EQ(pixel(scene, 2, 2), 0xFF0000u);
    EXPECT_EQ(pixel(scene, 7, 4), 0xFF0000u);
    EXPECT_EQ(pixel(scene, 8, 2), kBg);
    EXPECT_EQ(pixel(scene, 2, 5), kBg);
    EXPECT_EQ(pixel(scene, 2, 10), kBg);
    // Composing a part: the bar beyond it is left as the scene had it.
    colourBackground(e, 0x000000);
    // The part runs from x 0 to 4 inclusive, so x 6 lies outside it.
    const ClipRect part{0, 0, 4, 23};
    compose(e, &part);
    EXPECT_EQ(pixel(scene, 3, 2), 0xFF0000u);
    EXPECT_EQ(pixel(scene, 6, 2), 0xFF0000u) << "outside the rectangle, as composed before";
}

TEST(Composition, BackgroundAliasPlacesASmallBackground) {
    SceneRig rig(32, 24);
    Engine& e = rig.e();
    // The 10×6 background lands at (8,4), covering x 8..17 and y 4..9.
    e.scene.bgAlias = {8, 4, 10, 6};
    e.gfx.bgSurface = solid(10, 6, 0x123456);
    e.gfx.sceneSurface.fill(0, 0, 32, 24, 0xFFFFFF);
    compose(e, nullptr);
    const Surface& scene = e.gfx.sceneSurface;
    EXPECT_EQ(pixel(scene, 8, 4), 0x123456u);
    EXPECT_EQ(pixel(scene, 17, 9), 0x123456u);
    // The scene outside the alias comes out black although it was filled white before, so compose
    // does not keep what was there.
    EXPECT_EQ(pixel(scene, 7, 4), 0u);
    EXPECT_EQ(pixel(scene, 18, 9), 0u);
    EXPECT_EQ(pixel(scene, 8, 10), 0u);
}


TEST(Composition, TransparencyTestsForButtons) {
    // Two cells of 2 × 1: cell 0 = key, ink; cell 1 = ink, key.
    Surface keyed = stripes(4, 1, {0x00FF00, 0x123456, 0x123456, 0x00FF00});
    // Two cells split the 4-pixel width into 2-pixel cells, and x is taken within the current
    // cell.
    keyed.cellCount = 2;
    // One alpha cell: colour half 2 × 1, mask 241 and 240.
    Surface masked = stripes(4, 1, {0x111111, 0x222222, 0xF1F1F1, 0xF0F0F0});
    masked.mode = TransMode::alpha;
    struct Case {
        const char* name;
        Surface* s;
        TransMode mode;
        int cell, x;
        bool transparent;
    } cases[] = {
        {"leftTop key pixel", &keyed, TransMode::leftTop, 0, 0, true},
        {"leftTop ink", &keyed, TransMode::leftTop, 0, 1, false},
        {"leftTop, second cell", &keyed, TransMode::leftTop, 1, 1, true},
        {"copy never", &keyed, TransMode::copy, 0, 0, false},
        {"rightTop key is the last column", &keyed, TransMode::rightTop, 1, 1, true},
        {"alpha mask 241", &masked, TransMode::alpha, 0, 0, true},
        {"alpha mask 240", &masked, TransMode::alpha, 0, 1, false},
    };
    for (const Case& c : cases) {
        // The cases share two surfaces, so each one sets mode and cell before checking.
        c.s->mode = c.mode;
        c.s->cell = c.cell;
        // The expected results put the cut above 240: mask 241 is transparent, 240 is not.
        EXPECT_EQ(isTransparentAt(*c.s, c.x, 0), c.transparent) << c.name;
    }
}

}  // namespace
}  // namespace vm::test

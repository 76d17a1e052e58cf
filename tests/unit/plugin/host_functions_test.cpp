// The host functions as a plug-in sees them: each checks what it is handed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "../graphics/pictures.h"
#include "../resource/archive_fixture.h"
#include "plugin/plugin_call.h"
#include "plugin_rig.h"
#include "velmora/plugin.h"

namespace vm::test {
namespace {

Surface& sprite(PluginRig& rig, int n) { return rig.engine->scene.sprites[static_cast<size_t>(n)].surface; }

TEST(HostFunctions, GetSpriteDataGivesTheDrawnCellWidth) {
    PluginRig rig;
    sprite(rig, 1) = filled24(300, 20, 0);
    sprite(rig, 1).cellCount = 3;
    sprite(rig, 1).mode = TransMode::alpha;
    sprite(rig, 2) = filled24(300, 20, 0);
    sprite(rig, 2).cellCount = 3;
    struct Case {
        int sprite, width, height, cells;
    } cases[] = {{1, 50, 20, 3}, {2, 100, 20, 3}, {5, 0, 0, 0}, {-1, 0, 0, 0}, {1000, 0, 0, 0}};
    for (const Case& c : cases) {
        int w = -9, h = -9, cells = -9;
        GetSpriteData(c.sprite, &w, &h, &cells);
        EXPECT_EQ(w, c.width) << c.sprite;
        EXPECT_EQ(h, c.height) << c.sprite;
        EXPECT_EQ(cells, c.cells) << c.sprite;
    }
    GetSpriteData(1, nullptr, nullptr, nullptr);  // must not crash
}

TEST(HostFunctions, RovGetFileFindsArchivedNamesOnly) {
    PluginRig rig;
    Engine& e = *rig.engine;
    writeFile(e.gameDir + "/loose.txt", "loose");
    writeArchive(e.gameDir + "/arc.rov", {{"data\\a.txt", "archived bytes"}}, 1);
    e.res.archivesOn = e.res.prefixOneByte = true;  // vm2: one garbage byte before the table

    char path[VELM_PATH_SIZE];
    int offset = -1, size = -1;
    EXPECT_EQ(ROVGetFile("loose.txt", path, &offset, &size), 0);
    ASSERT_EQ(ROVGetFile("DATA/A.TXT", path, &offset, &size), 1);
    EXPECT_EQ(size, 14);
    // The offset leaves the prefix out: the caller skips it as it reads.
    std::FILE* f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    char bytes[15] = {};
    std::fseek(f, 1 + offset, SEEK_SET);
    EXPECT_EQ(std::fread(bytes, 1, 14, f), 14u);
    std::fclose(f);
    EXPECT_STREQ(bytes, "archived bytes");

    EXPECT_EQ(ROVGetFile(nullptr, path, &offset, &size), 0);
    EXPECT_EQ(ROVGetFile("data\\a.txt", nullptr, &offset, &size), 0);
    EXPECT_EQ(ROVGetFile("data\\a.txt", path, nullptr, &size), 0);
}

TEST(HostFunctions, DrawingIntoTheDisplayClampsCellAndAlpha) {
    PluginRig rig;
    Engine& e = *rig.engine;
    DrawFill(10, 20, 30);
    EXPECT_EQ(rgbAt(e.gfx.displaySurface, 39, 29), 0x0A141Eu);
    sprite(rig, 4) = picture24(3, 1, {0xFF0000, 0x00FF00, 0x0000FF});
    sprite(rig, 4).cellCount = 3;
    DrawSP(4, 7, 300, 5, 5);
    EXPECT_EQ(sprite(rig, 4).cell, 2);
    EXPECT_EQ(sprite(rig, 4).alpha, 255);
    EXPECT_EQ(rgbAt(e.gfx.displaySurface, 5, 5), 0x0000FFu);
    DrawSP(4, -3, -1, 6, 5);
    EXPECT_EQ(sprite(rig, 4).cell, 0);
    EXPECT_EQ(sprite(rig, 4).alpha, 0);
    DrawClear();
    EXPECT_EQ(rgbAt(e.gfx.displaySurface, 5, 5), 0u);
    // The scene gets one cell, and a sprite number out of range draws nothing.
    RenderSprite(4, 1, 0, 0, 255);
    EXPECT_EQ(rgbAt(e.gfx.sceneSurface, 0, 0), 0x00FF00u);
    EXPECT_EQ(rgbAt(e.gfx.sceneSurface, 1, 0), 0u);
    RenderSprite(1000, 0, 0, 0, 255);
    DrawSP(-1, 0, 255, 0, 0);
}

TEST(HostFunctions, BlitsCopyIntoPlausibleTargetsOnly) {
    PluginRig rig;
    sprite(rig, 7) = picture8(3, 2, {0x102030, 0xA0B0C0}, {0, 1, 1, 1, 0, 0});
    uint8_t bits[2 * 8] = {};
    VelmDC dc{2, 2, 8, bits};  // smaller than the sprite: clipped
    BltSpriteTo(&dc, 7);
    const uint8_t top[6] = {0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0};
    const uint8_t bottom[6] = {0xC0, 0xB0, 0xA0, 0x30, 0x20, 0x10};
    EXPECT_EQ(0, std::memcmp(bits + 8, top, 6));  // rows bottom-up: the top row is stored last
    EXPECT_EQ(0, std::memcmp(bits, bottom, 6));

    uint8_t untouched[16] = {};
    VelmDC bad[] = {{2, 2, 5, untouched}, {-2, 2, 8, untouched}, {2, 2, 8, nullptr}};
    for (VelmDC& d : bad) BltSpriteTo(&d, 7);
    BltBGTo(nullptr);
    BltSpriteTo(&dc, 1000);
    for (uint8_t b : untouched) EXPECT_EQ(b, 0);
}

TEST(HostFunctions, AllocDibCopiesAPictureAndFreeDibReleasesIt) {
    PluginRig rig;
    Engine& e = *rig.engine;
    e.gfx.noLoadError = true;
    VelmDibCopy dib{1, 1, 1, nullptr};
    AllocDIB(&dib, "missing.bmp");
    EXPECT_EQ(dib.width, 0);
    EXPECT_EQ(dib.bits, nullptr);
    AllocDIB(nullptr, "missing.bmp");
    FreeDIB(nullptr);

    // "*" tags make a blank 1×1 picture without a file.
    AllocDIB(&dib, "*");
    EXPECT_EQ(dib.width, 1);
    EXPECT_EQ(dib.height, 1);
    EXPECT_EQ(dib.size, 4);  // one row padded to 4 bytes
    ASSERT_NE(dib.bits, nullptr);
    FreeDIB(&dib);
    EXPECT_EQ(dib.bits, nullptr);
}

TEST(HostFunctions, DoNothingOutsideACall) {
    PluginRig rig;
    Engine* bound = bindHostEngine(nullptr);
    EXPECT_EQ(VelmGetDestDC(), nullptr);
    EXPECT_EQ(VelmGetWindow(), nullptr);
    EXPECT_NE(VelmDoEvents(), 0);  // nothing to run: the plug-in should return
    int w = -1;
    VelmGetWindowSize(&w, nullptr);
    EXPECT_EQ(w, -1);
    bindHostEngine(bound);
    VelmGetWindowSize(&w, nullptr);
    EXPECT_EQ(w, 40);
    VelmDC* dc = VelmGetSrcDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->stride, 120);
    EXPECT_EQ(dc->bits, rig.engine->gfx.sceneSurface.image.bits.data());
}

TEST(HostFunctions, AnExitInsideAHostFunctionWaitsUntilThePluginReturns) {
    PluginRig rig;
    Engine& e = *rig.engine;
    rig.platform->events.push_back(Event{Event::Type::ConfirmedClose});
    int afterClose = -1;
    EXPECT_THROW(callPlugin(e,
                            [&] {
                                const int closing = VelmDoEvents();
                                VelmGetWindowSize(&afterClose, nullptr);  // ignored once closing
                                return closing;
                            }),
                 ProgramExit);
    EXPECT_EQ(afterClose, -1);

    // A script error (here a missing picture) inside a host function: the box
    // is shown, the plug-in gets the failure value, then the run ends.
    VelmDibCopy dib{};
    try {
        callPlugin(e, [&] { AllocDIB(&dib, "missing.bmp"); });
        FAIL() << "no exit";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    EXPECT_EQ(dib.bits, nullptr);
    ASSERT_EQ(rig.platform->boxes.size(), 1u);
    EXPECT_EQ(rig.platform->boxes[0].rfind("ロードエラー | ", 0), 0u);
}

}  // namespace
}  // namespace vm::test

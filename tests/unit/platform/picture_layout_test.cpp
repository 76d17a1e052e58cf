/*
 * Tests the layout functions that place the game picture in the window. fitPicture keeps the
 * aspect ratio inside the output area below a top bar and centres the picture there.
 * fitWindowPicture picks a picture size for the desktop room available to a window.
 * toGameCoordinate and toWindowCoordinate map between window points and game pixels, given the
 * renderer size, the window size in points, the bar height, the picture size and the game size. A
 * warp to a game pixel must map back to that same pixel.
 */
#include "platform/sdl/picture_layout.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

struct FitCase {
    const char* what;
    int outW, outH, top, gameW, gameH;
    Rect expected;
};

TEST(PictureLayout, FitsWithAspectKeptBelowTheBar) {
    // Take the wider window: 1000x500 less a 20-pixel bar leaves 1000x480, so a 640x480 game fits
    // at factor 1 and is centred at x (1000-640)/2 = 180. The case of a window smaller than the
    // bar still yields a 1x1 picture, and a zero game size yields a square the height of the
    // output.
    const FitCase cases[] = {
        {"3x window below a 20-pixel bar", 960, 740, 20, 320, 240, {0, 20, 960, 720}},
        {"wider window: bars left and right", 1000, 500, 20, 640, 480, {180, 20, 640, 480}},
        {"taller window: bars above and below", 640, 520, 20, 640, 480, {0, 30, 640, 480}},
        {"16:9 full screen, no bar", 1920, 1080, 0, 640, 480, {240, 0, 1440, 1080}},
        {"odd factor 1.5", 960, 720, 0, 640, 480, {0, 0, 960, 720}},
        {"window smaller than the bar", 100, 10, 20, 640, 480, {49, 9, 1, 1}},
        {"empty game size is not divided by", 640, 480, 0, 0, 0, {80, 0, 480, 480}},
    };
    for (const FitCase& c : cases) {
        Rect r = fitPicture(c.outW, c.outH, c.top, c.gameW, c.gameH);
        EXPECT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_EQ(r.w, c.expected.w) << c.what;
        EXPECT_EQ(r.h, c.expected.h) << c.what;
    }
}

// A whole factor is used while it fits; otherwise the picture shrinks to the room. For example
// 800x600 in 1024x580 scales by 580/600, giving a width of 773.
TEST(PictureLayout, AWindowTakesAWholeFactorOrScalesDownToFitTheDesktop) {
    const struct {
        const char* what;
        int roomW, roomH, gameW, gameH, w, h;
    } cases[] = {
        {"twice on a large desktop", 1920, 1040, 640, 480, 1280, 960},
        {"1x when 2x does not fit", 1024, 748, 640, 480, 640, 480},
        {"800x600 below a bar on a 1024x600 desktop", 1024, 580, 800, 600, 773, 580},
        {"a narrow desktop", 600, 1000, 800, 600, 600, 450},
        {"nothing left", 0, 0, 800, 600, 1, 1},
    };
    for (const auto& c : cases) {
        Rect r = fitWindowPicture(c.roomW, c.roomH, c.gameW, c.gameH);
        EXPECT_EQ(r.w, c.w) << c.what;
        EXPECT_EQ(r.h, c.h) << c.what;
    }
}

TEST(PictureLayout, WindowPointsMapToTheGamePixelUnderThem) {
    // 320 game pixels shown over 960 renderer pixels from x 0: three each.
    EXPECT_EQ(toGameCoordinate(0, 960, 960, 0, 960, 320), 0);
    EXPECT_EQ(toGameCoordinate(2, 960, 960, 0, 960, 320), 0);
    EXPECT_EQ(toGameCoordinate(3, 960, 960, 0, 960, 320), 1);
    EXPECT_EQ(toGameCoordinate(959, 960, 960, 0, 960, 320), 319);
    // Below a 20-point bar: window y 20 is game row 0, y 19 lies above it.
    EXPECT_EQ(toGameCoordinate(20, 740, 740, 20, 720, 240), 0);
    EXPECT_EQ(toGameCoordinate(19, 740, 740, 20, 720, 240), -1);
    // A HiDPI window: 2 renderer pixels per point, picture at scale 2.
    EXPECT_EQ(toGameCoordinate(320, 1280, 640, 0, 1280, 640), 320);
    // A non-whole scale of 1.5: game pixel 1 covers renderer x 1.5 to 3.
    EXPECT_EQ(toGameCoordinate(1, 960, 960, 0, 960, 640), 0);
    EXPECT_EQ(toGameCoordinate(2, 960, 960, 0, 960, 640), 1);
    EXPECT_EQ(toGameCoordinate(3, 960, 960, 0, 960, 640), 2);
}

// At scale 3, game pixel v covers renderer pixels 3v to 3v+2, so its middle is 3v+1.
TEST(PictureLayout, WarpsToTheMiddleOfAGamePixelAndBack) {
    for (int v : {0, 1, 100, 319}) {
        int w = toWindowCoordinate(v, 960, 960, 0, 960, 320);
        EXPECT_EQ(w, 3 * v + 1);
        EXPECT_EQ(toGameCoordinate(w, 960, 960, 0, 960, 320), v);
    }
    // Below the 20-point bar, game row 0 starts at 20, and its middle is 21.
    EXPECT_EQ(toWindowCoordinate(0, 740, 740, 20, 720, 240), 21);
    // The result is in window points, so on the HiDPI window game pixel 10 maps back to point 10.
    EXPECT_EQ(toWindowCoordinate(10, 1280, 640, 0, 1280, 640), 10);
}

}  // namespace
}  // namespace vm

// Overlays stay on top: while a selection, a menu, a slot list, a yes/no
// prompt, the lookback or a text field is open, a layer plug-in that asks
// for a redraw from its timer and an animated sprite keep changing the
// scene below, and none of it shows into the overlay's area until it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "graphics/graphics_plugins.h"
#include "platform/common/bmp_write.h"
#include "test_support.h"
#include "text_run.h"

namespace vm::test {
namespace {

// Layer 0 fills what it is asked to draw with a colour of the clock, and
// asks for a redraw every 16 ms.
struct ClockLayer : GraphicsPlugins {
    uint32_t now = 0;
    void drawLayer(Engine&, int, Surface& scene, const ClipRect& clip) override {
        scene.fill(clip.left, clip.top, clip.right + 1, clip.bottom + 1, 0x400000 | ((now / 16) & 0xFF) << 8 | 0x40);
    }
    bool tickLayer(Engine&, int, uint32_t t) override {
        if (t / 16 == now / 16) return false;
        now = t;
        return true;
    }
};

// Two cells of 320 × 240, red then blue, for a sprite that changes every 10 ms.
std::string twoCellPicture() {
    const int w = 640, h = 240, stride = w * 3;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &bits[static_cast<size_t>(y) * stride + x * 3];
            p[x < 320 ? 2 : 0] = 0xFF;
        }
    BmpLayout layout;
    layout.width = w;
    layout.height = h;
    layout.stride = stride;
    layout.bits = bits.data();
    std::vector<uint8_t> file = encodeBmp(layout);
    return std::string(file.begin(), file.end());
}

using Pixels = std::vector<uint32_t>;

// Every fourth pixel of a rectangle of the window, or of the layers' picture.
Pixels windowPixels(TestPlatform& p, const Rect& r) {
    Pixels out;
    for (int y = r.y; y < r.y + r.h; y += 4)
        for (int x = r.x; x < r.x + r.w; x += 4) out.push_back(p.windowPixel(x, y));
    return out;
}
Pixels layerPixels(Engine& e, const Rect& r) {
    Pixels out;
    const DibImage& img = e.frame.picture().image;
    for (int y = r.y; y < r.y + r.h; y += 4)
        for (int x = r.x; x < r.x + r.w; x += 4) {
            const uint8_t* q = img.row(y) + x * 3;
            out.push_back(uint32_t{q[2]} << 16 | uint32_t{q[1]} << 8 | q[0]);
        }
    return out;
}

Event ev(Event::Type type, int x = 100, int y = 50, int value = 0) { return Event{type, x, y, value}; }

using Input = std::vector<TestPlatform::Timed>;

Input escapeAt(uint32_t t) {
    return {{t, ev(Event::Type::KeyDown, 100, 50, key::Escape)},
            {t, ev(Event::Type::Char, 100, 50, 27)},
            {t + 2, ev(Event::Type::KeyUp, 100, 50, key::Escape)}};
}
Input clickAt(uint32_t t, int x = 100, int y = 50) {
    return {{t, ev(Event::Type::MouseMove, x, y)}, {t, ev(Event::Type::LeftDown, x, y)}, {t, ev(Event::Type::LeftUp, x, y)}};
}
Input operator+(Input a, const Input& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    const char* name;
    const char* define;
    const char* body;  // opens the overlay before 700 ms
    Input input;       // closes it at 1000 ms
    Rect area;         // the overlay's area
};

// The scenes below the overlays: the layer over the whole screen, or a
// sprite that fills the top half of the screen.
const char* const kScenes[] = {"lsp 5,\"*0\"\nprint 1\n", "lsp 5,\":c/2,10,0;anim.bmp\",0,0\nprint 1\n"};

TEST(Overlays, StayOnTopOfEveryRedrawBelowUntilTheyClose) {
    const Rect window{0, 0, 320, 200}, screen{0, 0, 640, 480};
    const std::vector<Case> cases = {
        {"selection", "", "select \"いち\",*a,\"に\",*a\n*a\n", clickAt(1000, 30, 28), window},
        {"menu", "rmenu \"セーブ\",save,\"ロード\",load\n", "systemcall rmenu\n", escapeAt(1000), screen},
        {"slot list", "", "systemcall save\n", escapeAt(1000), screen},
        {"yes/no prompt", "", "systemcall reset\n", escapeAt(1000), screen},
        {"lookback", "", "あ\\\nsystemcall lookback\n", clickAt(600) + escapeAt(1000), window},
        {"text field", "", "textfield $1,40,60,299,89,16,8,0\n", escapeAt(1000), {40, 60, 260, 30}},
    };
    for (const char* scene : kScenes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " over " + scene);
            std::vector<Pixels> shown(8), layers(8);
            Pixels afterClose, layersAfterClose;
            TextRun run = runText(std::string(scene) + c.body + "wait 500", c.define, [&](TestPlatform& p, Engine& e) {
                writeFile(e.gameDir + "/anim.bmp", twoCellPicture());
                e.gfx.plugins = std::make_unique<ClockLayer>();
                p.input = c.input;
                for (size_t i = 0; i < shown.size(); ++i)
                    p.probes.push_back({700u + 33u * static_cast<uint32_t>(i), [&, i] {
                                            shown[i] = windowPixels(p, c.area);
                                            layers[i] = layerPixels(e, c.area);
                                        }});
                p.probes.push_back({1300u, [&] {
                                        afterClose = windowPixels(p, c.area);
                                        layersAfterClose = layerPixels(e, c.area);
                                    }});
            });
            EXPECT_EQ(run.error, "");
            ASSERT_FALSE(shown.back().empty());
            EXPECT_NE(std::count(layers.begin(), layers.end(), layers[0]), std::ssize(layers))
                << "the scene below did not change";
            EXPECT_EQ(std::count(shown.begin(), shown.end(), shown[0]), std::ssize(shown))
                << "the scene showed into the overlay";
            EXPECT_NE(shown[0], layers[0]) << "the overlay is not shown";
            ASSERT_FALSE(afterClose.empty()) << "the overlay did not close";
            EXPECT_EQ(afterClose, layersAfterClose) << "the scene is not back after the overlay";
        }
    }
}

// The last picture of a run that ends idle at a choice (what --shot-at-exit
// writes) is the choice the player sees, not the scene without it.
TEST(Overlays, ARunEndingIdleAtAChoiceLeavesTheChoiceOnTheWindow) {
    TextRun run = runText("select \"いち\",*a,\"に\",*a\n*a\n", "selectcolor #ffffff,#ffffff\n");
    ASSERT_FALSE(run.lines("idle:").empty());
    int white = 0;
    for (int y = 16; y < 44; ++y)
        for (int x = 21; x < 73; ++x) white += run.platform->windowPixel(x, y) == 0xFFFFFFu;
    EXPECT_GT(white, 20);
}

}  // namespace
}  // namespace vm::test

/*
 * Tests translateSdlEvent, which turns one SDL event into zero or more engine Events appended to a
 * deque. It also keeps the last mouse position in the caller's mx and my. Key tests check which
 * keys give a key event, a control character, both or neither. Text input becomes Shift_JIS bytes,
 * one event per byte. The last test drives the whole SDL platform under the dummy video driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/backends.h"
#include "platform/sdl/sdl_input.h"

namespace vm {
namespace {

// The event is zeroed, so modifiers and scancode stay 0 and only the type and the symbol are set.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// Copies the deque into a vector so the results can be indexed.
std::vector<Event> translate(const SDL_Event& in, int& mx, int& my) {
    std::deque<Event> out;
    translateSdlEvent(in, out, mx, my);
    return {out.begin(), out.end()};
}

TEST(SdlInput, KeysBecomeKeyEventsAndControlCharacters) {
    struct Case {
        Uint32 type;
        SDL_Keycode sym;
        int key;       // 0: no key event
        int character; // 0: no char event
    } cases[] = {
        {SDL_KEYDOWN, SDLK_RETURN, key::Return, 13}, {SDL_KEYDOWN, SDLK_KP_ENTER, key::Return, 13},
        {SDL_KEYUP, SDLK_RETURN, key::Return, 0},    {SDL_KEYDOWN, SDLK_ESCAPE, key::Escape, 27},
        {SDL_KEYDOWN, SDLK_BACKSPACE, 0, 8},         {SDL_KEYDOWN, SDLK_SPACE, key::Space, 0},
        {SDL_KEYDOWN, SDLK_q, 'q', 0},               {SDL_KEYDOWN, SDLK_0, '0', 0},
        {SDL_KEYDOWN, SDLK_F10, key::F10, 0},        {SDL_KEYDOWN, SDLK_RCTRL, key::Ctrl, 0},
        {SDL_KEYDOWN, SDLK_HOME, 0, 0},
    };
    for (const Case& c : cases) {
        // Key events carry the tracked mouse position, so starting from 3 and 4 they must show
        // x*10+y == 34.
        int mx = 3, my = 4;
        std::vector<Event> out = translate(keyEvent(c.type, c.sym), mx, my);
        size_t i = 0;
        // When a key gives both events, the key event comes first. A key up gives no character,
        // Backspace gives only 8, letters and Space give only key events, and Home gives nothing
        // at all.
        if (c.key) {
            ASSERT_LT(i, out.size()) << SDL_GetKeyName(c.sym);
            EXPECT_EQ(out[i].type, c.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp);
            EXPECT_EQ(out[i].value, c.key);
            EXPECT_EQ(out[i].x * 10 + out[i].y, 34);
            ++i;
        }
        if (c.character) {
            ASSERT_LT(i, out.size()) << SDL_GetKeyName(c.sym);
            EXPECT_EQ(out[i].type, Event::Type::Char);
            EXPECT_EQ(out[i].value, c.character);
            ++i;
        }
        // Guards against extra events beyond the expected ones.
        EXPECT_EQ(out.size(), i) << SDL_GetKeyName(c.sym);
    }
}

TEST(SdlInput, TypedTextArrivesAsShiftJisBytes) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Each byte of the converted text is its own event, so 表 arrives as two events and its 0x5C
    // trail byte is passed on as a plain value.
    std::strcpy(e.text.text, "a表");
    int mx = 0, my = 0;
    std::vector<Event> out = translate(e, mx, my);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].value, 'a');
    EXPECT_EQ(out[1].value, 0x95);
    EXPECT_EQ(out[2].value, 0x5C);
}

TEST(SdlInput, MouseEventsTrackThePositionAndWheelNotches) {
    int mx = 0, my = 0;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 12;
    e.button.y = 34;
    std::vector<Event> out = translate(e, mx, my);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Event::Type::RightUp);
    // A button event updates the tracked position from its own coordinates.
    EXPECT_EQ(mx * 100 + my, 1234);

    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    // Two notches give 240, which is 120 each, and the flipped direction negates the sign. The
    // wheel event carries no position, so it reports the tracked 12, 34.
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    out = translate(e, mx, my);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].value, -240) << "a flipped wheel still reports away from the user as positive";
    EXPECT_EQ(out[0].x * 100 + out[0].y, 1234);

    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_MIDDLE;
    // A middle-button press is dropped.
    EXPECT_TRUE(translate(e, mx, my).empty());
}

TEST(SdlInput, OnlyTheWindowCloseAsksToClose) {
    int mx = 0, my = 0;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    std::vector<Event> out = translate(e, mx, my);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Event::Type::Close);
    e = SDL_Event{};
    e.type = SDL_QUIT;  // follows the window's close: must not ask twice
    EXPECT_TRUE(translate(e, mx, my).empty());
}

// The whole backend without a display: a window, a frame, and events pushed
// into SDL's queue coming out of pollEvent.
TEST(SdlPlatform, RunsWithoutADisplay) {
    // The driver has to be chosen before the platform is created; if creation still fails, the
    // test is skipped with its error.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto p = makeSdlPlatform(error);
    if (!p) GTEST_SKIP() << error;
    p->openWindow(16, 8, "テスト");
    // 16 pixels of 3 bytes give a 48-byte row stride for the 8 rows.
    std::vector<uint8_t> bits(8 * 48, 0x80);
    p->present(PixelView{bits.data(), 16, 8, 48}, Rect{2, 2, 40, 40});
    Event drained;
    // Drains the events produced by opening the window, so that the pushed key is the next one
    // out.
    while (p->pollEvent(drained)) {
    }
    SDL_Event in = keyEvent(SDL_KEYDOWN, SDLK_RETURN);
    SDL_PushEvent(&in);
    Event out;
    // One SDL key down comes out of pollEvent as a KeyDown followed by a Char.
    ASSERT_TRUE(p->pollEvent(out));
    EXPECT_EQ(out.type, Event::Type::KeyDown);
    ASSERT_TRUE(p->pollEvent(out));
    EXPECT_EQ(out.type, Event::Type::Char);
    uint32_t before = p->now();
    p->sleep(20);
    EXPECT_GE(p->now() - before, 20u);
    EXPECT_FALSE(p->tempDir().empty());
}

}  // namespace
}  // namespace vm

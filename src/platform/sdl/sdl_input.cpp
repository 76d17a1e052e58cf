/*
 * Turns SDL events into the platform's Events and answers whether a key is held. translateSdlEvent
 * dispatches by event type to helpers for buttons, keys and text. It keeps the last pointer
 * position so that wheel, key, text and close events carry it. kNamedKeys is one table shared by
 * keyCodeFromSdl, which goes from SDL key to code, and sdlKeyHeld, which goes from code back to
 * the SDL keys.
 */
#include "platform/sdl/sdl_input.h"

#include <string>

#include "platform/common/sjis.h"

namespace vm {

namespace {

struct KeyPair {
    SDL_Keycode sym;
    int code;
};

// Several SDL keys share a code (both Ctrl, both Alt, both Shift, and Return with keypad Enter),
// so one code can map back to more than one key.
const KeyPair kNamedKeys[] = {
    {SDLK_RETURN, key::Return}, {SDLK_KP_ENTER, key::Return}, {SDLK_ESCAPE, key::Escape},
    {SDLK_SPACE, key::Space},   {SDLK_TAB, key::Tab},         {SDLK_UP, key::Up},
    {SDLK_DOWN, key::Down},     {SDLK_LEFT, key::Left},       {SDLK_RIGHT, key::Right},
    {SDLK_PAGEUP, key::PageUp}, {SDLK_PAGEDOWN, key::PageDown}, {SDLK_INSERT, key::Insert},
    {SDLK_LCTRL, key::Ctrl},    {SDLK_RCTRL, key::Ctrl},      {SDLK_LALT, key::Alt},
    {SDLK_RALT, key::Alt},      {SDLK_LSHIFT, key::Shift},    {SDLK_RSHIFT, key::Shift},
    {SDLK_F1, key::F1},         {SDLK_F2, key::F2},           {SDLK_F3, key::F3},
    {SDLK_F4, key::F4},         {SDLK_F5, key::F5},           {SDLK_F6, key::F6},
    {SDLK_F7, key::F7},         {SDLK_F8, key::F8},           {SDLK_F9, key::F9},
    {SDLK_F10, key::F10},       {SDLK_F11, key::F11},         {SDLK_F12, key::F12},
};

// Characters that arrive with the key rather than as SDL text input.
int controlCharOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_ESCAPE: return 27;
        case SDLK_TAB: return 9;
        case SDLK_BACKSPACE: return 8;
        default: return 0;
    }
}

void translateButton(const SDL_MouseButtonEvent& b, bool down, std::deque<Event>& out) {
    // Only the left and right buttons produce events; the middle and other buttons are dropped.
    if (b.button == SDL_BUTTON_LEFT)
        out.push_back(Event{down ? Event::Type::LeftDown : Event::Type::LeftUp, b.x, b.y});
    else if (b.button == SDL_BUTTON_RIGHT)
        out.push_back(Event{down ? Event::Type::RightDown : Event::Type::RightUp, b.x, b.y});
}

// Alt+Enter switches between window and full screen (menu command 40029).
constexpr int kToggleFullScreenCommand = 40029;

void translateKey(const SDL_KeyboardEvent& k, std::deque<Event>& out, int x, int y) {
    bool down = k.type == SDL_KEYDOWN;
    // Alt+Enter yields only the menu command, never a key or Char event; its key repeats and its
    // release yield nothing.
    if (k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT)) {
        if (down && !k.repeat) out.push_back(Event{Event::Type::Menu, x, y, kToggleFullScreenCommand});
        return;
    }
    if (int code = keyCodeFromSdl(k.keysym.sym))
        out.push_back(Event{down ? Event::Type::KeyDown : Event::Type::KeyUp, x, y, code});
    // A Char follows only on a press, and only for keys that controlCharOf maps; other characters
    // come from SDL_TEXTINPUT.
    if (int c = down ? controlCharOf(k.keysym.sym) : 0) out.push_back(Event{Event::Type::Char, x, y, c});
}

void translateText(const char* utf8, std::deque<Event>& out, int x, int y) {
    for (unsigned char c : utf8ToSjis(utf8)) out.push_back(Event{Event::Type::Char, x, y, c});
}

}  // namespace

int keyCodeFromSdl(SDL_Keycode sym) {
    // Letters and digits use the SDL keycode itself, which is their lowercase ASCII value.
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) return static_cast<int>(sym);
    for (const KeyPair& k : kNamedKeys)
        if (k.sym == sym) return k.code;
    return key::None;
}

bool sdlKeyHeld(int keyCode) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    auto held = [&](SDL_Keycode sym) {
        SDL_Scancode sc = SDL_GetScancodeFromKey(sym);
        // SDL_GetScancodeFromKey gives SDL_SCANCODE_UNKNOWN for a key with no scancode; the bounds
        // check keeps the index inside the state array.
        return sc > SDL_SCANCODE_UNKNOWN && sc < count && state[sc] != 0;
    };
    // held(keyCode) relies on a letter or digit code being its own SDL keycode.
    if ((keyCode >= 'a' && keyCode <= 'z') || (keyCode >= '0' && keyCode <= '9')) return held(keyCode);
    for (const KeyPair& k : kNamedKeys)
        if (k.code == keyCode && held(k.sym)) return true;
    return false;
}

void translateSdlEvent(const SDL_Event& in, std::deque<Event>& out, int& mouseX, int& mouseY) {
    switch (in.type) {
        case SDL_MOUSEMOTION:
            mouseX = in.motion.x;
            mouseY = in.motion.y;
            out.push_back(Event{Event::Type::MouseMove, mouseX, mouseY});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseX = in.button.x;
            mouseY = in.button.y;
            translateButton(in.button, in.type == SDL_MOUSEBUTTONDOWN, out);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped direction is undone by negating y, and each notch counts as 120, so two
            // notches give 240.
            int notches = in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -in.wheel.y : in.wheel.y;
            if (notches != 0) out.push_back(Event{Event::Type::Wheel, mouseX, mouseY, notches * 120});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translateKey(in.key, out, mouseX, mouseY);
            break;
        case SDL_TEXTINPUT:
            translateText(in.text.text, out, mouseX, mouseY);
            break;
        case SDL_WINDOWEVENT:
            // SDL_QUIT follows the close of the last window; only this one counts.
            if (in.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(Event{Event::Type::Close, mouseX, mouseY});
            break;
        default:
            break;
    }
}

}  // namespace vm

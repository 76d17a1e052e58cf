// Our small bridge between SDL and Dear ImGui: one UiContext per SDL window
// feeds that window's events to its own ImGui context and draws the
// context's triangles with SDL_RenderGeometry. The font atlas is shared by
// all contexts; each renderer keeps its own copy of the atlas texture.
#pragma once

#include <SDL.h>
#include <imgui.h>

#include <vector>

namespace vm {

class UiContext {
public:
    UiContext(SDL_Window* window, SDL_Renderer* renderer, ImFontAtlas* fonts);
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // Hands one event of this context's window to ImGui.
    void feed(const SDL_Event& in);
    // Whether ImGui used the mouse or keyboard in its last frame (a popup is
    // open, the pointer is over a widget, a text field has the focus).
    bool wantsMouse() const;
    bool wantsKeyboard() const;
    // Forgets the pointer, as when it leaves the window.
    void forgetMouse();
    // Forgets the pointer and every held key: input the context did not
    // follow while it drew nothing.
    void forgetInput();

    // Takes the font atlas's texture again after the atlas was rebuilt.
    void refreshFonts();

    // Starts a frame: between beginFrame() and render() the caller builds
    // widgets; render() draws them over what the renderer holds (it does not
    // present).
    void beginFrame();
    void render();

private:
    void activate() const { ImGui::SetCurrentContext(context_); }
    void makeFontTexture(ImFontAtlas* fonts);
    ImFontAtlas* fonts_;
    void feedKey(int scancode, bool down);

    ImGuiContext* context_ = nullptr;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* fontTexture_ = nullptr;
    Uint64 lastFrame_ = 0;
    // Buttons pressed since the last frame: a click whose release comes in
    // the same batch of events still reaches ImGui as a press.
    bool pressed_[3] = {false, false, false};
    // The same for keys: a key released in the batch that pressed it stays
    // down for one frame (scancodes).
    std::vector<int> keysPressed_, keysReleasedLate_;
};

}  // namespace vm

// The debug window: a second SDL window below the game's that shows the
// trace text and the step check box, drawn with its own ImGui context.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/ui_context.h"

namespace vm {

class DebugWindow {
public:
    DebugWindow(ImFontAtlas* fonts, SDL_Window* owner);
    ~DebugWindow();
    DebugWindow(const DebugWindow&) = delete;
    DebugWindow& operator=(const DebugWindow&) = delete;

    bool ok() const { return ui_ != nullptr; }
    Uint32 windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

    // New content; drawn at the next redraw().
    void show(const std::string& text, bool step);
    void feed(const SDL_Event& in);
    // The shared font atlas was rebuilt.
    void refreshFonts() {
        if (ui_) ui_->refreshFonts();
        framesToDraw_ = 2;
    }
    // Draws the window if something changed; true when the player clicked
    // the step check box.
    bool redraw();

private:
    static void placeBelow(SDL_Window* owner, int& x, int& y, int& height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiContext> ui_;
    std::string text_;
    bool step_ = false;
    bool textChanged_ = false;
    int framesToDraw_ = 2;  // ImGui settles a change in two frames
    Uint32 lastDraw_ = 0;
};

}  // namespace vm

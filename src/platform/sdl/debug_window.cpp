#include "platform/sdl/debug_window.h"

#include <imgui.h>

#include <algorithm>


namespace vm {

namespace {

constexpr int kWidth = 490, kHeight = 170;
// Redraws at most this often, so a fast trace does not slow the game.
constexpr Uint32 kRedrawMs = 30;

}  // namespace

// It stands at the game window's left edge, 40 pixels below its picture.
DebugWindow::DebugWindow(ImFontAtlas* fonts, SDL_Window* owner, int gameHeight) {
    int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
    if (owner) {
        SDL_GetWindowPosition(owner, &x, &y);
        y += gameHeight + 40;
        // Kept on the desktop, where a tall game would push it off.
        SDL_Rect desk;
        if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(owner), 0), &desk) == 0) {
            x = std::clamp(x, desk.x, std::max(desk.x, desk.x + desk.w - kWidth));
            y = std::clamp(y, desk.y, std::max(desk.y, desk.y + desk.h - kHeight));
        }
    }
    window_ = SDL_CreateWindow("デバッグウィンドウ", x, y, kWidth, kHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return;
    ui_ = std::make_unique<UiContext>(window_, renderer_, fonts);
}

DebugWindow::~DebugWindow() {
    ui_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void DebugWindow::show(const std::string& text, bool step) {
    textChanged_ = textChanged_ || text != text_;
    text_ = text;
    step_ = step;
    framesToDraw_ = 2;
}

void DebugWindow::feed(const SDL_Event& in) {
    if (!ui_) return;
    ui_->feed(in);
    framesToDraw_ = 2;
}

bool DebugWindow::redraw() {
    if (!ui_ || framesToDraw_ <= 0 || SDL_GetTicks() - lastDraw_ < kRedrawMs) return false;
    --framesToDraw_;
    lastDraw_ = SDL_GetTicks();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ui_->beginFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("##debug", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    // The newest lines are at the end: a changed text scrolls there.
    ImVec2 room(-1, ImGui::GetContentRegionAvail().y - ImGui::GetFrameHeightWithSpacing());
    ImGui::BeginChild("##trace", room, true);
    ImGui::TextUnformatted(text_.data(), text_.data() + text_.size());
    // Both frames of a change scroll: the first one lays the text out.
    if (textChanged_) ImGui::SetScrollHereY(1.0f);
    if (framesToDraw_ == 0) textChanged_ = false;
    ImGui::EndChild();
    bool step = step_;
    bool clicked = ImGui::Checkbox("ステップ実行", &step);
    ImGui::End();
    SDL_SetRenderDrawColor(renderer_, 240, 240, 240, 255);
    SDL_RenderClear(renderer_);
    ui_->render();
    SDL_RenderPresent(renderer_);
    ImGui::SetCurrentContext(previous);
    if (clicked) framesToDraw_ = 2;
    return clicked;
}

}  // namespace vm

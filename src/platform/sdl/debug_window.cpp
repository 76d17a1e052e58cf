#include "platform/sdl/debug_window.h"

#include <imgui.h>

#include <algorithm>


namespace vm {

namespace {

constexpr int kWidth = 490, kHeight = 170;
// The least height that shows a few trace lines and the step box; the gap
// between the game window and ours.
constexpr int kMinHeight = 100, kGap = 8;
// Redraws at most this often, so a fast trace does not slow the game.
constexpr Uint32 kRedrawMs = 30;

}  // namespace

// It stands below the game window, at its left edge, as tall as the
// desktop leaves room for (the game window moves up when it must, and the
// step box always shows); on a desktop too small for that, beside the game.
DebugWindow::DebugWindow(ImFontAtlas* fonts, SDL_Window* owner) {
    int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED, height = kHeight;
    if (owner) placeBelow(owner, x, y, height);
    window_ = SDL_CreateWindow("デバッグウィンドウ", x, y, kWidth, height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return;
    ui_ = std::make_unique<UiContext>(window_, renderer_, fonts);
}

void DebugWindow::placeBelow(SDL_Window* owner, int& x, int& y, int& height) {
    SDL_Rect desk;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(owner), 0), &desk) != 0) return;
    int ox = 0, oy = 0, ow = 0, oh = 0, top = 0, bottom = 0;
    SDL_GetWindowPosition(owner, &ox, &oy);
    SDL_GetWindowSize(owner, &ow, &oh);
    if (SDL_GetWindowBordersSize(owner, &top, nullptr, &bottom, nullptr) != 0) top = bottom = 0;
    // Our own title bar takes what the game window's does.
    const int below = top + bottom + kGap, deskBottom = desk.y + desk.h;
    int room = deskBottom - (oy + oh + below);
    if (room < kMinHeight) {
        const int lift = std::min(kMinHeight - room, std::max(0, oy - top - desk.y));
        oy -= lift;
        room += lift;
        if (lift > 0) SDL_SetWindowPosition(owner, ox, oy);
    }
    x = std::clamp(ox, desk.x, std::max(desk.x, desk.x + desk.w - kWidth));
    if (room >= kMinHeight) {
        y = oy + oh + below;
        height = std::min(kHeight, room);
        return;
    }
    // No room below: beside the game window where there is room, else over
    // its lower part, whole.
    height = kHeight;
    y = std::clamp(oy, desk.y + top, std::max(desk.y + top, deskBottom - kHeight - bottom));
    if (ox + ow + kWidth + kGap <= desk.x + desk.w) x = ox + ow + kGap;
    else if (ox - kWidth - kGap >= desk.x) x = ox - kWidth - kGap;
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

#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/backends.h"
#include "platform/common/cursor_file.h"
#include "platform/common/output.h"
#include "platform/sdl/sdl_input.h"

namespace vm {

namespace {

Uint32 iconFlag(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Stop: return SDL_MESSAGEBOX_ERROR;
        case MsgIcon::Warning: return SDL_MESSAGEBOX_WARNING;
        case MsgIcon::Question:
        case MsgIcon::Info: return SDL_MESSAGEBOX_INFORMATION;
        case MsgIcon::None: break;
    }
    return 0;
}

// The answer for a box closed without a button: what Escape would choose.
MsgAnswer dismissedAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OkCancel: return MsgAnswer::Cancel;
        case MsgButtons::YesNo: return MsgAnswer::No;
        case MsgButtons::Ok: break;
    }
    return MsgAnswer::Ok;
}

}  // namespace

SdlPlatform::SdlPlatform() : start_(SDL_GetTicks()) {}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    if (cursor_) SDL_FreeCursor(cursor_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlPlatform::openWindow(int width, int height, const std::string& title) {
    if (window_) {
        setTitle(title);
        resizeWindow(width, height);
        return;
    }
    // Renderer choice is left to SDL so that SDL_RENDER_DRIVER=software holds.
    // The player may resize the window; the picture is scaled to it with its
    // aspect kept, and HiDPI screens get their full pixel count.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_ || !makeTexture(width, height)) {
        std::fprintf(stderr, "velmora: cannot open the window: %s\n", SDL_GetError());
        return;
    }
    placeWindow();
    showTexture();
}

void SdlPlatform::resizeWindow(int width, int height) {
    if (!window_ || !renderer_) return;
    if (makeTexture(width, height)) {
        placeWindow();
        showTexture();
    }
}

bool SdlPlatform::makeTexture(int width, int height) {
    if (texture_) SDL_DestroyTexture(texture_);
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!texture_) return false;
    // A fresh window shows black until the first frame arrives.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < height_; ++y) SDL_memset(static_cast<Uint8*>(pixels) + y * pitch, 0, width_ * 4);
        SDL_UnlockTexture(texture_);
    }
    return true;
}

// The largest whole multiple of the game's size that fits the desktop,
// centred: a small game is not a stamp on a large screen.
void SdlPlatform::placeWindow() {
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    SDL_Rect desk{0, 0, width_, height_};
    SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &desk);
    int factor = std::max(1, std::min(desk.w / width_, desk.h / height_));
    SDL_SetWindowSize(window_, width_ * factor, height_ * factor);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Sharp pixels at whole factors, smooth scaling in between.
void SdlPlatform::chooseScaleMode() {
    int outW = 0, outH = 0;
    if (!texture_ || SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return;
    int factor = std::min(outW / width_, outH / height_);
    bool whole = factor >= 1 && (outW == width_ * factor || outH == height_ * factor);
    SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void SdlPlatform::setFullScreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;  // silent, as a failed mode change
    if (!on) placeWindow();
    chooseScaleMode();
    showTexture();
}

void SdlPlatform::minimizeWindow() {
    if (window_) SDL_MinimizeWindow(window_);
}

void SdlPlatform::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlPlatform::showTexture() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlPlatform::present(const PixelView& frame, const Rect& area) {
    if (!texture_) return;
    Rect r = clipPresentArea(area, width_, height_, frame);
    if (r.empty()) return;
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint8_t* src = frame.row(y) + r.x * 3;
        Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + (y - r.y) * pitch);
        for (int x = 0; x < rect.w; ++x, src += 3)
            dst[x] = (Uint32{src[2]} << 16) | (Uint32{src[1]} << 8) | src[0];
    }
    SDL_UnlockTexture(texture_);
    showTexture();
}

bool SdlPlatform::pollEvent(Event& out) {
    SDL_Event in;
    while (pending_.empty() && SDL_PollEvent(&in)) {
        if (in.type == SDL_WINDOWEVENT && texture_ &&
            (in.window.event == SDL_WINDOWEVENT_EXPOSED || in.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            chooseScaleMode();
            showTexture();
        }
        translateSdlEvent(in, pending_, mouseX_, mouseY_);
    }
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
}

bool SdlPlatform::keyDown(int keyCode) { return sdlKeyHeld(keyCode); }

void SdlPlatform::mousePosition(int& x, int& y) {
    x = mouseX_;
    y = mouseY_;
}

void SdlPlatform::warpMouse(int x, int y) {
    if (window_) SDL_WarpMouseInWindow(window_, x, y);
    mouseX_ = x;
    mouseY_ = y;
}

bool SdlPlatform::setMouseCursor(const std::string& path) {
    SDL_Cursor* made = nullptr;
    if (!path.empty()) {
        std::optional<CursorImage> img = loadCursorFile(path);
        if (!img) return false;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(img->argb.data(), img->width, img->height, 32,
                                                                  img->width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return false;
        made = SDL_CreateColorCursor(surface, img->hotX, img->hotY);
        SDL_FreeSurface(surface);
        if (!made) return false;
    }
    SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = made;
    return true;
}

MsgAnswer SdlPlatform::messageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                                  MsgIcon icon) {
    const Uint32 enter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    const Uint32 escape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxButtonData choices[2];
    int count = 0;
    switch (buttons) {
        case MsgButtons::Ok:
            choices[count++] = {enter | escape, static_cast<int>(MsgAnswer::Ok), "OK"};
            break;
        case MsgButtons::OkCancel:
            choices[count++] = {enter, static_cast<int>(MsgAnswer::Ok), "OK"};
            choices[count++] = {escape, static_cast<int>(MsgAnswer::Cancel), "Cancel"};
            break;
        case MsgButtons::YesNo:
            choices[count++] = {enter, static_cast<int>(MsgAnswer::Yes), "Yes"};
            choices[count++] = {escape, static_cast<int>(MsgAnswer::No), "No"};
            break;
    }
    SDL_MessageBoxData box{};
    box.flags = iconFlag(icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = window_;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = count;
    box.buttons = choices;
    int chosen = -1;
    // A box the player never saw must not agree to anything: it counts as
    // dismissed. (SDL's X11 boxes fail when no core X fonts are installed.)
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        std::fprintf(stderr, "velmora: no message box (%s): %s: %s\n", SDL_GetError(), caption.c_str(), text.c_str());
        return dismissedAnswer(buttons);
    }
    return chosen < 0 ? dismissedAnswer(buttons) : static_cast<MsgAnswer>(chosen);
}

void SdlPlatform::transcript(const std::string& line) { printLine(line); }

// The device opens at the first sound, so a game without sound pays nothing.
AudioOut* SdlPlatform::audio() {
    if (!audioTried_) {
        audioTried_ = true;
        audio_ = SdlAudio::open();
    }
    return audio_.get();
}

std::unique_ptr<Platform> makeSdlPlatform(std::string& error) {
    // Let SIGINT and SIGTERM end the process as usual instead of asking the
    // script whether to quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlPlatform>();
}

// Milliseconds since boot: a different sequence on every run.
uint32_t SdlPlatform::randomSeed() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace vm

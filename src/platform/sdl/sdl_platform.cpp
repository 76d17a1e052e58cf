#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/backends.h"
#include "platform/common/cursor_file.h"
#include "platform/common/output.h"
#include "platform/sdl/debug_window.h"
#include "platform/sdl/picture_layout.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/ui_context.h"
#include "platform/sdl/ui_font.h"
#include "platform/sdl/ui_menu_bar.h"
#include "platform/sdl/x11_desktop.h"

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
    debug_.reset();
    ui_.reset();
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
    // It opens where it will stay, so that nobody sees it move.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const SDL_Rect r = windowPlacement(0);
    window_ = SDL_CreateWindow(title.c_str(), r.x, r.y, r.w, r.h,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_ || !makeTexture(width, height)) {
        std::fprintf(stderr, "velmora: cannot open the window: %s\n", SDL_GetError());
        return;
    }
    fonts_ = std::make_unique<UiFonts>();
    ui_ = std::make_unique<UiContext>(window_, renderer_, fonts_->atlas());
    // A window manager's frame is known only now: placed again within it.
    if (awaitWindowFrame()) placeWindow();
    showTexture();
    if (debugWanted_) showDebugWindow(debugText_, debugStep_);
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

// The largest whole multiple of the game's size that fits the usable
// desktop with the window's frame and the bar (a smaller picture, its
// aspect kept, when not even 1x fits), centred there.
SDL_Rect SdlPlatform::windowPlacement(int display) const {
    SDL_Rect desk{0, 0, width_, height_};
    SDL_GetDisplayUsableBounds(display, &desk);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const int roomW = desk.w - left - right, roomH = desk.h - top - bottom - barSpace();
    const Rect picture = fitWindowPicture(roomW, roomH, width_, height_);
    return SDL_Rect{desk.x + left + std::max(0, (roomW - picture.w) / 2),
                    desk.y + top + std::max(0, (roomH - picture.h) / 2), picture.w, picture.h + barSpace()};
}

void SdlPlatform::placeWindow() {
    if (fullScreen()) return;
    const SDL_Rect r = windowPlacement(std::max(SDL_GetWindowDisplayIndex(window_), 0));
    SDL_SetWindowSize(window_, r.w, r.h);
    SDL_SetWindowPosition(window_, r.x, r.y);
}

// The frame a window manager puts round the window is known only once it
// has taken the window: wait for it a little (without one it never comes).
bool SdlPlatform::awaitWindowFrame() {
    if (!windowManagerRunning(window_)) return false;
    for (int i = 0; i < 50; ++i) {
        int top = 0;
        if (SDL_GetWindowBordersSize(window_, &top, nullptr, nullptr, nullptr) == 0 && top > 0) return true;
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    return true;
}

bool SdlPlatform::fullScreen() const { return window_ && fullScreen_; }

// Window points above the picture that the bar takes: in full screen the
// bar lies over the picture instead.
int SdlPlatform::barSpace() const { return menuShown_ && !fullScreen() ? kMenuBarHeight : 0; }

SdlPlatform::Sizes SdlPlatform::sizes() const {
    Sizes z;
    SDL_GetRendererOutputSize(renderer_, &z.outW, &z.outH);
    SDL_GetWindowSize(window_, &z.winW, &z.winH);
    return z;
}

// Where the picture goes, in renderer pixels: below the bar, as large as
// fits with its aspect kept, centred.
SDL_Rect SdlPlatform::pictureRect() const {
    Sizes z = sizes();
    Rect r = fitPicture(z.outW, z.outH, z.winH > 0 ? barSpace() * z.outH / z.winH : 0, width_, height_);
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

// Window points to game pixels: the pixel under the pointer, exactly.
void SdlPlatform::toGamePosition(int& x, int& y) const {
    Sizes z = sizes();
    SDL_Rect r = pictureRect();
    x = toGameCoordinate(x, z.outW, z.winW, r.x, r.w, width_);
    y = toGameCoordinate(y, z.outH, z.winH, r.y, r.h, height_);
}

// Sharp pixels at whole factors, smooth scaling in between.
void SdlPlatform::chooseScaleMode() {
    if (!texture_) return;
    SDL_Rect r = pictureRect();
    bool whole = r.w % width_ == 0 && r.h % height_ == 0 && r.w / width_ == r.h / height_;
    SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// With a window manager SDL asks it for full screen; without one (kiosks,
// consoles) the window itself covers the display, so the X window really
// takes the desktop's size either way.
void SdlPlatform::setFullScreen(bool on) {
    if (!window_ || on == fullScreen_) return;
    if (on) {
        coveringDisplay_ = !windowManagerRunning(window_);
        if (coveringDisplay_) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0) return;
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
            SDL_RaiseWindow(window_);
        } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            return;  // silent, as a failed mode change
        }
        fullScreen_ = true;
    } else {
        if (!coveringDisplay_) SDL_SetWindowFullscreen(window_, 0);
        coveringDisplay_ = false;
        fullScreen_ = false;
        placeWindow();
    }
    chooseScaleMode();
    showTexture();
}

void SdlPlatform::minimizeWindow() {
    if (window_) SDL_MinimizeWindow(window_);
}

void SdlPlatform::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

// The picture, then the bar and `dialog` (when given) over it; the outcome
// of the dialog in this frame.
DialogOutcome SdlPlatform::drawWindow(const std::function<DialogOutcome()>& dialog) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect picture = pictureRect();
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
    DialogOutcome outcome = DialogOutcome::Open;
    if (ui_ && (barVisible() || dialog)) {
        ui_->beginFrame();
        if (closeMenuPopups_) {
            closeMenuPopups();
            closeMenuPopups_ = false;
        }
        if (barVisible()) {
            if (std::optional<int> id = drawMenuBar(menu_, !dialog))
                pending_.push_back(Event{Event::Type::Menu, mouseX_, mouseY_, *id});
        }
        if (dialog) outcome = dialog();
        menuPopupOpen_ = !dialog && menuPopupOpen();
        ui_->render();
    }
    SDL_RenderPresent(renderer_);
    return outcome;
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

namespace {

Uint32 windowIdOf(const SDL_Event& in) {
    switch (in.type) {
        case SDL_WINDOWEVENT: return in.window.windowID;
        case SDL_MOUSEMOTION: return in.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return in.button.windowID;
        case SDL_MOUSEWHEEL: return in.wheel.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return in.key.windowID;
        case SDL_TEXTINPUT: return in.text.windowID;
        default: return 0;
    }
}

bool isMouseEvent(const SDL_Event& in) {
    return in.type == SDL_MOUSEMOTION || in.type == SDL_MOUSEBUTTONDOWN || in.type == SDL_MOUSEBUTTONUP ||
           in.type == SDL_MOUSEWHEEL;
}

}  // namespace

// Events of the debug window go to it; true when `in` was one.
bool SdlPlatform::routeToDebugWindow(const SDL_Event& in) {
    if (!debug_ || windowIdOf(in) != debug_->windowId()) return false;
    if (in.type == SDL_WINDOWEVENT && in.window.event == SDL_WINDOWEVENT_CLOSE) {
        debug_.reset();
        debugWanted_ = false;
        debugClosing_ = true;
        pending_.push_back(Event{Event::Type::DebugClosed, mouseX_, mouseY_});
    } else {
        noteTakenKey(in);
        debug_->feed(in);
    }
    return true;
}

namespace {
bool isKeyboardEvent(const SDL_Event& in) {
    return in.type == SDL_KEYDOWN || in.type == SDL_KEYUP || in.type == SDL_TEXTINPUT;
}
}  // namespace

// A key pressed for the bar, a dialog or the debug window stays theirs
// until it is released: the game does not see it held either.
void SdlPlatform::noteTakenKey(const SDL_Event& in) {
    if (in.type != SDL_KEYDOWN && in.type != SDL_KEYUP) return;
    const int code = keyCodeFromSdl(in.key.keysym.sym);
    if (code == key::None) return;
    if (in.type == SDL_KEYDOWN) takenKeys_.insert(code);
    else takenKeys_.erase(code);
}

void SdlPlatform::redrawDebugWindow() {
    if (debug_ && debug_->redraw()) pending_.push_back(Event{Event::Type::Menu, mouseX_, mouseY_, 1009});
}

// Mouse events over the shown bar or its open popups are the bar's, and a
// press taken there keeps its release; the game never sees them.
bool SdlPlatform::takenByMenuBar(const SDL_Event& in) {
    if (!ui_) return false;
    if (isKeyboardEvent(in)) {
        if (!menuPopupOpen_) return false;
        // Escape closes the open dropdown, and nothing else.
        if (in.type == SDL_KEYDOWN && in.key.keysym.sym == SDLK_ESCAPE) closeMenuPopups_ = true;
        noteTakenKey(in);
        return true;
    }
    if (!isMouseEvent(in)) return false;
    bool release = in.type == SDL_MOUSEBUTTONUP;
    if (release && mouseTaken_) {
        mouseTaken_ = false;
        return true;
    }
    if (!barVisible()) return false;
    bool onBar = (in.type == SDL_MOUSEMOTION && in.motion.y < kMenuBarHeight) ||
                 (in.type != SDL_MOUSEMOTION && in.type != SDL_MOUSEWHEEL && in.button.y < kMenuBarHeight);
    bool taken = menuPopupOpen_ || ui_->wantsMouse() || onBar;
    if (taken && in.type == SDL_MOUSEBUTTONDOWN) mouseTaken_ = true;
    return taken;
}

bool SdlPlatform::pollEvent(Event& out) {
    SDL_Event in;
    while (pending_.empty() && SDL_PollEvent(&in)) {
        if (routeToDebugWindow(in)) continue;
        if (in.type == SDL_WINDOWEVENT && texture_ &&
            (in.window.event == SDL_WINDOWEVENT_EXPOSED || in.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            chooseScaleMode();
            uiFrames_ = std::max(uiFrames_, 1);
        }
        // ImGui follows the input only while it draws the bar; a change
        // settles within a few frames.
        if (ui_ && barVisible()) {
            ui_->feed(in);
            uiFrames_ = 3;
        }
        if (takenByMenuBar(in)) continue;
        if (in.type == SDL_KEYUP) noteTakenKey(in);
        // The repeats of a key taken elsewhere are not the game's either.
        if (in.type == SDL_KEYDOWN && takenKeys_.contains(keyCodeFromSdl(in.key.keysym.sym))) continue;
        if (in.type == SDL_KEYDOWN) tapped_.insert(keyCodeFromSdl(in.key.keysym.sym));
        if (in.type == SDL_MOUSEMOTION) toGamePosition(in.motion.x, in.motion.y);
        if (in.type == SDL_MOUSEBUTTONDOWN || in.type == SDL_MOUSEBUTTONUP) toGamePosition(in.button.x, in.button.y);
        translateSdlEvent(in, pending_, mouseX_, mouseY_);
    }
    if (uiFrames_ > 0 && texture_) {
        --uiFrames_;
        showTexture();
    }
    redrawDebugWindow();
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    if (out.type == Event::Type::DebugClosed) debugClosing_ = false;
    return true;
}

// SDL updates its key state when it reads events from the X server, so a
// quick tap can be released before the game looks: a press the game has not
// seen yet counts as held once.
bool SdlPlatform::keyDown(int keyCode) {
    if (takenKeys_.contains(keyCode)) return false;
    const bool tapped = tapped_.erase(keyCode) > 0;
    return sdlKeyHeld(keyCode) || tapped;
}

void SdlPlatform::mousePosition(int& x, int& y) {
    x = mouseX_;
    y = mouseY_;
}

void SdlPlatform::warpMouse(int x, int y) {
    if (window_ && renderer_) {
        Sizes z = sizes();
        SDL_Rect r = pictureRect();
        SDL_WarpMouseInWindow(window_, toWindowCoordinate(x, z.outW, z.winW, r.x, r.w, width_),
                              toWindowCoordinate(y, z.outH, z.winH, r.y, r.h, height_));
    }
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

// In the window the box is drawn like the dialogs, and the window goes on
// repainting behind it; SDL's own box serves only before there is a window
// (start-up errors).
MsgAnswer SdlPlatform::messageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                                  MsgIcon icon) {
    if (ui_ && texture_) {
        coverGlyphs(caption + text);
        MessageBoxDialog box(messageBoxView(caption, text, buttons, icon));
        if (runDialog([&] { return box.draw(); }) == DialogOutcome::Ok) return box.answer();
        return dismissedAnswer(buttons);
    }
    return systemMessageBox(caption, text, buttons, icon);
}

MsgAnswer SdlPlatform::systemMessageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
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
            choices[count++] = {escape, static_cast<int>(MsgAnswer::Cancel), "キャンセル"};
            break;
        case MsgButtons::YesNo:
            choices[count++] = {enter, static_cast<int>(MsgAnswer::Yes), "はい"};
            choices[count++] = {escape, static_cast<int>(MsgAnswer::No), "いいえ"};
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

// New characters in a text for the bar, a dialog or the debug window get
// their glyphs before it is drawn.
void SdlPlatform::coverGlyphs(std::string_view utf8) {
    if (!fonts_ || !fonts_->cover(utf8)) return;
    if (ui_) ui_->refreshFonts();
    if (debug_) debug_->refreshFonts();
}

void SdlPlatform::coverMenuGlyphs(const std::vector<MenuItemView>& items) {
    for (const MenuItemView& m : items) {
        coverGlyphs(m.text);
        coverMenuGlyphs(m.children);
    }
}

void SdlPlatform::setMenuBar(const std::vector<MenuItemView>& items, bool shown) {
    menu_ = items;
    coverMenuGlyphs(items);
    int spaceBefore = barSpace();
    menuShown_ = shown;
    if (!window_ || !renderer_) return;
    // In a window the picture keeps its size: the window grows or shrinks
    // by the bar.
    if (barSpace() != spaceBefore) placeWindow();
    uiFrames_ = 3;  // a bar shown again takes ImGui a frame or two to lay out
    showTexture();
}

// Runs a dialog's frames until it closes. The game waits meanwhile; its
// input is dropped, except that a close request is kept for afterwards.
DialogOutcome SdlPlatform::runDialog(const std::function<DialogOutcome()>& dialog) {
    if (!ui_ || !texture_) return DialogOutcome::Cancel;
    ui_->forgetInput();
    // A first frame without input: an edit field takes the focus there, so
    // that the first key typed already goes into it.
    drawWindow(dialog);
    for (;;) {
        // One key press per frame: ImGui sees the keys of a frame all at
        // once, and End then Left must not come out as Left then End.
        SDL_Event in;
        bool closing = false;
        while (SDL_PollEvent(&in)) {
            if (routeToDebugWindow(in)) continue;
            // Closing the window cancels the dialog, so that the game can ask
            // whether to quit.
            if (in.type == SDL_WINDOWEVENT && in.window.event == SDL_WINDOWEVENT_CLOSE) {
                pending_.push_back(Event{Event::Type::Close, mouseX_, mouseY_});
                closing = true;
            }
            noteTakenKey(in);
            ui_->feed(in);
            if (in.type == SDL_KEYDOWN) break;
        }
        DialogOutcome outcome = closing ? DialogOutcome::Cancel : drawWindow(dialog);
        redrawDebugWindow();
        if (outcome != DialogOutcome::Open) {
            mouseTaken_ = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
            uiFrames_ = 3;
            showTexture();
            return outcome;
        }
        SDL_Delay(10);
    }
}

bool SdlPlatform::textInput(const std::string& caption, const std::string& prompt, std::string& text) {
    coverGlyphs(caption + prompt + text);
    TextInputDialog dialog(caption, prompt, text);
    // Japanese comes through the input method, whose candidates stand by
    // the field.
    SDL_StartTextInput();
    SDL_Rect imeRect{0, 0, 0, 0};
    DialogOutcome outcome = runDialog([&] {
        DialogOutcome o = dialog.draw();
        SDL_Rect field = dialog.fieldRect();
        if (field.w > 0 && !SDL_RectEquals(&field, &imeRect)) {
            imeRect = field;
            SDL_SetTextInputRect(&imeRect);
        }
        return o;
    });
    if (outcome != DialogOutcome::Ok) return false;
    text = dialog.text();
    return true;
}

bool SdlPlatform::sliderDialog(const std::string& caption, std::vector<SliderView>& sliders,
                               const std::function<void(int, int)>& onMove) {
    coverGlyphs(caption);
    for (const SliderView& v : sliders) coverGlyphs(v.label + v.minLabel + v.maxLabel);
    SliderDialog dialog(caption, sliders, onMove);
    return runDialog([&] { return dialog.draw(); }) == DialogOutcome::Ok;
}

bool SdlPlatform::choiceDialog(const std::string& caption, const std::vector<std::string>& choices, int& selected) {
    coverGlyphs(caption);
    for (const std::string& c : choices) coverGlyphs(c);
    int chosen = selected;
    ChoiceDialog dialog(caption, choices, chosen);
    if (runDialog([&] { return dialog.draw(); }) != DialogOutcome::Ok) return false;
    selected = chosen;
    return true;
}

void SdlPlatform::showDebugWindow(const std::string& text, bool step) {
    debugText_ = text;
    debugStep_ = step;
    // Traces that come before the game has seen the window close must not
    // open it again.
    if (debugClosing_) return;
    debugWanted_ = true;
    if (!window_ || !fonts_) return;  // opened with the game window
    coverGlyphs(text);
    if (!debug_) {
        debug_ = std::make_unique<DebugWindow>(fonts_->atlas(), window_);
        if (!debug_->ok()) {
            debug_.reset();
            return;
        }
    }
    debug_->show(text, step);
}

// The input method's candidates stand below the game's edit field.
void SdlPlatform::setTextField(const Rect& area) {
    if (area.empty() || !window_ || !renderer_) return;
    Sizes z = sizes();
    SDL_Rect r = pictureRect();
    const int x0 = toWindowCoordinate(area.x, z.outW, z.winW, r.x, r.w, width_);
    const int y0 = toWindowCoordinate(area.y, z.outH, z.winH, r.y, r.h, height_);
    const int x1 = toWindowCoordinate(area.x + area.w, z.outW, z.winW, r.x, r.w, width_);
    const int y1 = toWindowCoordinate(area.y + area.h, z.outH, z.winH, r.y, r.h, height_);
    SDL_Rect field{x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    SDL_SetTextInputRect(&field);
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

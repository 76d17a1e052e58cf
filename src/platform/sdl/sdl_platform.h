// The real backend: one SDL window with a streaming texture, SDL input,
// SDL message boxes and SDL's millisecond clock. The menu bar, the dialogs
// and the debug window are drawn with ImGui (see ui_*.h, debug_window.h).
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/process.h"
#include "platform/common/temp_dir.h"
#include "platform/common/wall_clock.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/ui_dialogs.h"

namespace vm {

class DebugWindow;
class UiContext;
class UiFonts;

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;


    void openWindow(int width, int height, const std::string& title) override;
    void resizeWindow(int width, int height) override;
    void setTitle(const std::string& title) override;
    void present(const PixelView& frame, const Rect& area) override;

    uint32_t now() override { return SDL_GetTicks() - start_; }
    void sleep(uint32_t ms) override { SDL_Delay(ms); }

    WallClock wallClock() override { return localWallClock(); }
    uint32_t randomSeed() override;
    void openWithDesktop(const std::string& target) override { vm::openWithDesktop(target); }
    bool waitForProcess(int pid, uint32_t ms) override { return processFinished(pid, ms); }

    bool pollEvent(Event& out) override;
    bool keyDown(int keyCode) override;
    void mousePosition(int& x, int& y) override;
    void warpMouse(int x, int y) override;
    bool setMouseCursor(const std::string& path) override;

    MsgAnswer messageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                         MsgIcon icon) override;
    bool textInput(const std::string& caption, const std::string& prompt, std::string& text) override;
    bool sliderDialog(const std::string& caption, std::vector<SliderView>& sliders,
                      const std::function<void(int, int)>& onMove) override;
    bool choiceDialog(const std::string& caption, const std::vector<std::string>& choices, int& selected) override;
    void setMenuBar(const std::vector<MenuItemView>& items, bool shown) override;
    void showDebugWindow(const std::string& text, bool step) override;

    void setTextField(const Rect& area) override;
    void setFullScreen(bool on) override;
    void minimizeWindow() override;

    void transcript(const std::string& line) override;
    const std::string& tempDir() override { return tempDir_.path(); }
    AudioOut* audio() override;

private:
    bool makeTexture(int width, int height);
    void showTexture() { drawWindow(nullptr); }
    DialogOutcome drawWindow(const std::function<DialogOutcome()>& dialog);
    DialogOutcome runDialog(const std::function<DialogOutcome()>& dialog);
    SDL_Rect windowPlacement(int display) const;
    void placeWindow();
    bool awaitWindowFrame();
    void chooseScaleMode();
    bool fullScreen() const;
    int barSpace() const;
    bool barVisible() const { return menuShown_ || menuPopupOpen_; }
    // Renderer pixels and window points of the window (HiDPI: not the same).
    struct Sizes {
        int outW = 0, outH = 0, winW = 0, winH = 0;
    };
    Sizes sizes() const;
    SDL_Rect pictureRect() const;
    void toGamePosition(int& x, int& y) const;
    bool takenByMenuBar(const SDL_Event& in);
    bool routeToDebugWindow(const SDL_Event& in);
    MsgAnswer systemMessageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                               MsgIcon icon);
    void coverGlyphs(std::string_view utf8);
    void coverMenuGlyphs(const std::vector<MenuItemView>& items);
    void redrawDebugWindow();
    void noteTakenKey(const SDL_Event& in);

    uint32_t start_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* cursor_ = nullptr;  // a script's cursor; null: the arrow
    int width_ = 0, height_ = 0;
    bool fullScreen_ = false;
    bool coveringDisplay_ = false;  // full screen made by us: no window manager
    std::deque<Event> pending_;
    int mouseX_ = 0, mouseY_ = 0;
    PrivateTempDir tempDir_;
    std::unique_ptr<SdlAudio> audio_;  // opened at the first sound
    bool audioTried_ = false;

    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<UiContext> ui_;
    std::vector<MenuItemView> menu_;
    bool menuShown_ = false;       // as the engine asks
    bool menuPopupOpen_ = false;   // a popup of the bar is open (keeps it shown)
    bool mouseTaken_ = false;      // a button went down on the bar: its release is the bar's too
    bool closeMenuPopups_ = false; // Escape was pressed with a dropdown open
    std::set<int> takenKeys_;      // held keys the bar, a dialog or the debug window took
    std::set<int> tapped_;         // keys pressed for the game that it has not asked about
    int uiFrames_ = 0;             // ImGui frames still to draw after input
    std::unique_ptr<DebugWindow> debug_;
    bool debugWanted_ = false;  // asked for before the game window opened
    std::string debugText_;
    bool debugStep_ = false;
    bool debugClosing_ = false;  // closed by the player; the game has not heard yet
};

}  // namespace vm

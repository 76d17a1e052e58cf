// The real backend: one SDL window with a streaming texture, SDL input,
// SDL message boxes and SDL's millisecond clock.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/process.h"
#include "platform/common/temp_dir.h"
#include "platform/common/wall_clock.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"

namespace vm {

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
    // No text-input dialog yet: the player is taken to have cancelled.

    void setFullScreen(bool on) override;
    void minimizeWindow() override;

    void transcript(const std::string& line) override;
    const std::string& tempDir() override { return tempDir_.path(); }
    AudioOut* audio() override;

private:
    bool makeTexture(int width, int height);
    void showTexture();
    void placeWindow();
    void chooseScaleMode();

    uint32_t start_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* cursor_ = nullptr;  // a script's cursor; null: the arrow
    int width_ = 0, height_ = 0;
    std::deque<Event> pending_;
    int mouseX_ = 0, mouseY_ = 0;
    PrivateTempDir tempDir_;
    std::unique_ptr<SdlAudio> audio_;  // opened at the first sound
    bool audioTried_ = false;
};

}  // namespace vm

// The one interface through which the engine reaches the operating system.
// Subsystems include this header (and platform/common/*.h) and nothing of
// SDL, FreeType, ffmpeg or the OS. Two backends implement it: sdl/ (a real
// window) and headless/ (no window, virtual clock, scripted input).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_out.h"

namespace vm {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// A read-only look at a 24-bit picture: rows bottom-up, bytes B G R,
// `stride` bytes from one stored row to the next (rows are 4-byte aligned).
struct PixelView {
    const uint8_t* bits = nullptr;
    int width = 0, height = 0, stride = 0;
    // Pointer to the first byte of screen row y (0 = top).
    const uint8_t* row(int y) const { return bits + static_cast<size_t>(height - 1 - y) * stride; }
};

// Keys the engine asks about. Letters and digits use their lower-case ASCII
// code ('a'..'z', '0'..'9'); the rest are named here.
namespace key {
enum : int {
    None = 0,
    Return = 256, Escape, Space, Tab, Up, Down, Left, Right, PageUp, PageDown, Insert,
    Ctrl, Alt, Shift,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
}  // namespace key

// One input event, already in the window's client coordinates.
struct Event {
    enum class Type {
        MouseMove, LeftDown, LeftUp, RightDown, RightUp, Wheel,
        KeyDown, KeyUp, Char, Menu,
        Close,          // the user asks to close the window (confirmation follows)
        ConfirmedClose, // close without asking (run time limit reached)
        DebugClosed     // the player closed the debug window
    };
    Type type = Type::MouseMove;
    int x = 0, y = 0;
    int value = 0;  // wheel: +120 per notch away from the user; key: key code; char: byte; menu: id
};

// A local date and time of day.
struct WallClock {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const WallClock&) const = default;
};

// What a click can choose right now, for scripted input (`choose`,
// `button`): the items of the selection or menu on screen in the order
// shown, and the entries of the running button wait with their numbers.
struct ClickTargets {
    std::vector<Rect> items;
    std::vector<std::pair<int, Rect>> buttons;
    bool empty() const { return items.empty() && buttons.empty(); }
};

// One item of the menu bar as the window shows it (text UTF-8). Font items
// are numbered from 0, so an item without text and id 0 is a separator.
struct MenuItemView {
    std::string text;
    int id = 0;
    bool checked = false;
    std::vector<MenuItemView> children;
    bool popup = false;  // a popup, with or without items
};

// One trackbar of a slider dialog (labels UTF-8): its caption, and the
// words at its two ends. A vertical one has its maximum at the top.
struct SliderView {
    int id = 0;
    std::string label;
    int min = 0, max = 100, value = 0;
    bool enabled = true;
    std::string minLabel, maxLabel;
    bool vertical = false;
};

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Stop, Question, Info, Warning };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // Window. Titles and texts handed to the platform are UTF-8.
    virtual void openWindow(int width, int height, const std::string& title) = 0;
    virtual void resizeWindow(int width, int height) = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Shows `area` of `frame` (which has the window's size) in the window.
    virtual void present(const PixelView& frame, const Rect& area) = 0;

    // Clock in milliseconds since start, and sleeping. The headless clock is
    // virtual: it moves only by sleep().
    virtual uint32_t now() = 0;
    virtual void sleep(uint32_t ms) = 0;

    // The local date and time. The window backend reads the real clock; a
    // headless run starts at a fixed time and follows its virtual clock, so
    // that two runs with the same input see the same times.
    virtual WallClock wallClock() = 0;
    // The seed of the script's random numbers, asked once at their first
    // use: time-based in a window, fixed (or chosen) in a headless run.
    virtual uint32_t randomSeed() = 0;

    // Opens a document, folder, program or address with the desktop's
    // default action, without waiting. A headless run opens nothing.
    virtual void openWithDesktop(const std::string& target) = 0;
    // Waits at most `ms` for a program started by startProcess(); true once
    // it has ended. A headless run keeps its virtual clock still meanwhile
    // and returns early only when the program sends a control request, so
    // how long the program takes never shows in the run.
    virtual bool waitForProcess(int pid, uint32_t ms) = 0;

    // Takes at most one pending event; never blocks.
    virtual bool pollEvent(Event& out) = 0;
    // Whether a key is held right now.
    virtual bool keyDown(int keyCode) = 0;
    // Where the mouse is, in client coordinates.
    virtual void mousePosition(int& x, int& y) = 0;
    // Moves the mouse pointer to a client position.
    virtual void warpMouse(int /*x*/, int /*y*/) {}
    // Shows the cursor picture of a file (BMP, or a Windows .cur) as the
    // mouse cursor over the window; an empty path restores the arrow.
    // False when the file is no usable cursor.
    virtual bool setMouseCursor(const std::string& /*path*/) { return true; }

    // The engine calls this from every wait that only input can end. The
    // headless backend lets its queued "next" event through, and reports
    // `true` when no input is left at all, so the run can end as idle.
    virtual bool waitForInputIdle() { return false; }
    // What is on screen to be clicked; empty targets when nothing is.
    virtual void setClickTargets(const ClickTargets& /*targets*/) {}

    // Where the game's own edit field is (game pixels; empty when there is
    // none): an input method puts its candidates by it, and a headless run
    // types its `type` lines into it (followed by Return).
    virtual void setTextField(const Rect& /*area*/) {}

    virtual MsgAnswer messageBox(const std::string& caption, const std::string& text,
                                 MsgButtons buttons, MsgIcon icon) = 0;

    // A modal text-input dialog. `text` holds the default text on entry and
    // the typed text on return (UTF-8). False when the player cancelled.
    virtual bool textInput(const std::string& /*caption*/, const std::string& /*prompt*/, std::string& /*text*/) {
        return false;
    }

    // Full screen (the desktop's size, the picture scaled with its aspect
    // kept) or a window. A headless run only keeps the state.
    virtual void setFullScreen(bool /*on*/) {}
    virtual void minimizeWindow() {}
    // The menu bar the window draws; menu commands come back as Menu events.
    // `shown` false removes the bar (full screen, or a game without one).
    virtual void setMenuBar(const std::vector<MenuItemView>& /*items*/, bool /*shown*/) {}
    // A modal dialog of trackbars: `onMove(id, value)` runs at once whenever
    // the player moves one. True when it was closed with OK; the sliders
    // then hold their last values.
    virtual bool sliderDialog(const std::string& /*caption*/, std::vector<SliderView>& /*sliders*/,
                              const std::function<void(int, int)>& /*onMove*/) {
        return false;
    }
    // The debug window, opened at the first call: the trace `text` (UTF-8,
    // lines ending in CR LF) and its step check box, whose clicks come back
    // as Menu events with id 1009. Closing it sends DebugClosed.
    virtual void showDebugWindow(const std::string& /*text*/, bool /*step*/) {}
    // A modal dialog with a drop-down list; true on OK with `selected` set.
    virtual bool choiceDialog(const std::string& /*caption*/, const std::vector<std::string>& /*choices*/,
                              int& /*selected*/) {
        return false;
    }

    // One line of the run's transcript (UTF-8, without the line end).
    virtual void transcript(const std::string& line) = 0;

    // Called once when the run ends (after the last frame and transcript line).
    virtual void finish() {}

    // The sound output, opened at the first call; null when there is no
    // sound device (the game then runs silent).
    virtual AudioOut* audio() { return nullptr; }

    // The private temporary folder of this run (created on demand, removed at exit).
    // Empty when no such folder can be made.
    virtual const std::string& tempDir() = 0;
};

}  // namespace vm

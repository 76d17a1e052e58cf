// The modal dialogs drawn with ImGui inside the game window: text input,
// trackbars and a drop-down list. Each draws one frame at a time; the
// platform runs the frames until the dialog reports how it was closed.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vm {

enum class DialogOutcome { Open, Ok, Cancel };

// A message box as the window draws it: its texts and buttons in order,
// the one Enter takes at first and the answer of Escape or the close box.
// (What a screen reader or a keyboard focus needs to know of it.)
struct MessageBoxView {
    struct Button {
        std::string label;  // UTF-8
        MsgAnswer answer;
    };
    std::string caption, text;
    MsgIcon icon = MsgIcon::None;
    std::vector<Button> buttons;
    size_t defaultButton = 0;
    MsgAnswer dismissed = MsgAnswer::Ok;
};
MessageBoxView messageBoxView(const std::string& caption, const std::string& text, MsgButtons buttons,
                              MsgIcon icon);

class MessageBoxDialog {
public:
    explicit MessageBoxDialog(MessageBoxView view) : view_(std::move(view)), focused_(view_.defaultButton) {}
    DialogOutcome draw();
    MsgAnswer answer() const { return answer_; }

private:
    void drawIcon();
    bool handleKeys();

    MessageBoxView view_;
    size_t focused_;
    MsgAnswer answer_ = MsgAnswer::Ok;
};

class TextInputDialog {
public:
    // Without a default text the dialog cannot be cancelled: its close box
    // and Escape do nothing.
    TextInputDialog(std::string caption, std::string prompt, const std::string& text);
    DialogOutcome draw();
    std::string text() const { return buffer_.data(); }
    // Where the edit field is, in window coordinates: the IME puts its
    // candidate list there.
    SDL_Rect fieldRect() const { return field_; }

private:
    std::string caption_, prompt_;
    std::vector<char> buffer_;
    bool firstFrame_ = true;
    bool cancellable_ = true;
    SDL_Rect field_{0, 0, 0, 0};
};

class SliderDialog {
public:
    SliderDialog(std::string caption, std::vector<SliderView>& sliders, const std::function<void(int, int)>& onMove);
    DialogOutcome draw();

private:
    void move(size_t index, int value);
    void handleKeys();
    void drawHorizontal(size_t index);
    void drawVertical(size_t index);

    std::string caption_;
    std::vector<SliderView>& sliders_;
    const std::function<void(int, int)>& onMove_;
    size_t current_ = 0;  // the trackbar the keys move: the last one touched
};

class ChoiceDialog {
public:
    ChoiceDialog(std::string caption, const std::vector<std::string>& choices, int& selected);
    DialogOutcome draw();

private:
    std::string caption_;
    const std::vector<std::string>& choices_;
    int& selected_;
};

}  // namespace vm

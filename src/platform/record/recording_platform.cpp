/*
 * Wraps a real Platform, passes every call through to it, and writes the player's input to a file
 * as input-script lines that parseInputScript can read back. Polled events become lines through
 * inputLineOfEvent. Message boxes and dialogs write their results as `answer`, `type` or `slider`
 * lines after the inner call returns. The waiting_ flag is set when the engine waits for input and
 * cleared by the next event line; it decides whether an event is stamped `next` or with the inner
 * clock's time. The object owns the file, flushes it after each line and closes it in its
 * destructor.
 */
#include "platform/record/recording_platform.h"

namespace vm {

namespace {

// Maps the named keys and F1..F12 back to their names, and returns null for any code not listed.
const char* keyName(int code) {
    static const struct {
        int code;
        const char* name;
    } kNames[] = {
        {key::Return, "Return"}, {key::Escape, "Escape"}, {key::Space, "Space"}, {key::Tab, "Tab"},
        {key::Up, "Up"}, {key::Down, "Down"}, {key::Left, "Left"}, {key::Right, "Right"},
        {key::PageUp, "PageUp"}, {key::PageDown, "PageDown"}, {key::Insert, "Insert"}, {key::Ctrl, "Ctrl"},
        {key::Alt, "Alt"}, {key::Shift, "Shift"}, {key::F1, "F1"}, {key::F2, "F2"}, {key::F3, "F3"},
        {key::F4, "F4"}, {key::F5, "F5"}, {key::F6, "F6"}, {key::F7, "F7"}, {key::F8, "F8"}, {key::F9, "F9"},
        {key::F10, "F10"}, {key::F11, "F11"}, {key::F12, "F12"},
    };
    for (const auto& k : kNames)
        if (k.code == code) return k.name;
    return nullptr;
}

std::string keyWord(int code) {
    // Letters and digits are stored as their own lower-case ASCII codes, so the code is the key
    // word itself; an unnamed code gives an empty word, and the event is not written.
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    const char* name = keyName(code);
    return name ? name : "";
}

// The three bytes that `char` accepts by name are written by name. '#' and space are kept out of
// the one-byte form because, on replay, '#' after the blank would start a comment and a space
// would be no word.
std::string charWord(int c) {
    switch (c) {
        case 13: return "Return";
        case 32: return "Space";
        case 27: return "Escape";
        default: break;
    }
    // One printable ASCII byte; the bytes of Japanese text have no form here.
    return c > 32 && c < 127 && c != '#' ? std::string(1, static_cast<char>(c)) : "";
}

// Ok is also the result for any value the switch does not return from.
const char* answerWord(MsgAnswer a) {
    switch (a) {
        case MsgAnswer::Yes: return "yes";
        case MsgAnswer::No: return "no";
        case MsgAnswer::Cancel: return "cancel";
        case MsgAnswer::Ok: break;
    }
    return "ok";
}

// Includes the leading blank, so "move" + at(3, 4) gives "move 3 4".
std::string at(int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); }

class RecordingPlatform : public Platform {
public:
    RecordingPlatform(std::unique_ptr<Platform> inner, FILE* out) : in_(std::move(inner)), out_(out) {
        // The header starts with '#', so the parser skips it as a comment line.
        std::fputs("# recorded by velmora --record\n", out_);
    }
    ~RecordingPlatform() override { std::fclose(out_); }

    void openWindow(int w, int h, const std::string& t) override { in_->openWindow(w, h, t); }
    void resizeWindow(int w, int h) override { in_->resizeWindow(w, h); }
    void setTitle(const std::string& t) override { in_->setTitle(t); }
    void present(const PixelView& f, const Rect& a) override { in_->present(f, a); }
    uint32_t now() override { return in_->now(); }
    void sleep(uint32_t ms) override { in_->sleep(ms); }
    WallClock wallClock() override { return in_->wallClock(); }
    uint32_t randomSeed() override { return in_->randomSeed(); }
    void openWithDesktop(const std::string& t) override { in_->openWithDesktop(t); }
    bool waitForProcess(int pid, uint32_t ms) override { return in_->waitForProcess(pid, ms); }
    bool keyDown(int k) override { return in_->keyDown(k); }
    void mousePosition(int& x, int& y) override { in_->mousePosition(x, y); }
    void warpMouse(int x, int y) override { in_->warpMouse(x, y); }
    bool setMouseCursor(const std::string& p) override { return in_->setMouseCursor(p); }
    void setFullScreen(bool on) override { in_->setFullScreen(on); }
    void minimizeWindow() override { in_->minimizeWindow(); }
    void setMenuBar(const std::vector<MenuItemView>& items, bool shown) override { in_->setMenuBar(items, shown); }
    void showDebugWindow(const std::string& text, bool step) override { in_->showDebugWindow(text, step); }
    void transcript(const std::string& line) override { in_->transcript(line); }
    // Flushes after the inner finish so that the file holds every line when the run ends.
    void finish() override {
        in_->finish();
        std::fflush(out_);
    }
    const std::string& tempDir() override { return in_->tempDir(); }

    // Records that the engine is waiting for input, so the next event line is stamped `next`
    // instead of a time.
    bool waitForInputIdle() override {
        waiting_ = true;
        return in_->waitForInputIdle();
    }

    // An event with no script form still reaches the caller but writes nothing, so it does not
    // clear waiting_.
    bool pollEvent(Event& ev) override {
        if (!in_->pollEvent(ev)) return false;
        std::string line = inputLineOfEvent(ev);
        if (!line.empty()) write(line);
        return true;
    }

    MsgAnswer messageBox(const std::string& c, const std::string& t, MsgButtons b, MsgIcon i) override {
        MsgAnswer a = in_->messageBox(c, t, b, i);
        write(std::string("answer ") + answerWord(a), true);
        return a;
    }

    bool textInput(const std::string& c, const std::string& p, std::string& text) override {
        bool ok = in_->textInput(c, p, text);
        // Text is written after one blank, which takeTypedText drops on replay, so text containing
        // '#' or blanks comes back unchanged; a cancel is recorded as `answer cancel`.
        write(ok ? "type " + text : "answer cancel", true);
        return ok;
    }

    bool sliderDialog(const std::string& c, std::vector<SliderView>& s,
                      const std::function<void(int, int)>& onMove) override {
        bool ok = in_->sliderDialog(c, s, onMove);
        // Writes every slider's final value and then the closing answer, the order in which a
        // headless run takes them.
        for (const SliderView& v : s) write("slider " + std::to_string(v.id) + " " + std::to_string(v.value), true);
        write(ok ? "answer ok" : "answer cancel", true);
        return ok;
    }

    bool choiceDialog(const std::string& c, const std::vector<std::string>& choices, int& selected) override {
        bool ok = in_->choiceDialog(c, choices, selected);
        write(ok ? "answer ok" : "answer cancel", true);
        return ok;
    }

private:
    // Dialog answers are taken by the dialog in order, so they need no time.
    void write(const std::string& what, bool answer = false) {
        // Answers are always `next` and leave waiting_ unchanged. Any other line is `next` only
        // after a wait and then clears the flag, so only the first event after a wait goes
        // untimed.
        std::string when = answer || waiting_ ? "next" : std::to_string(in_->now());
        std::fprintf(out_, "%s %s\n", when.c_str(), what.c_str());
        std::fflush(out_);
        if (!answer) waiting_ = false;
    }

    std::unique_ptr<Platform> in_;
    FILE* out_;
    bool waiting_ = false;
};

}  // namespace

// Left presses and releases are written separately, but the right button is written only at its
// release, as `rclick`, which replays both; a wheel value is divided back into notches, so 240
// writes `wheel 2`.
std::string inputLineOfEvent(const Event& ev) {
    switch (ev.type) {
        case Event::Type::MouseMove: return "move" + at(ev.x, ev.y);
        case Event::Type::LeftDown: return "ldown" + at(ev.x, ev.y);
        case Event::Type::LeftUp: return "lup" + at(ev.x, ev.y);
        case Event::Type::RightUp: return "rclick" + at(ev.x, ev.y);
        case Event::Type::Wheel: return "wheel " + std::to_string(ev.value / 120);
        case Event::Type::KeyDown:
        case Event::Type::KeyUp: {
            std::string name = keyWord(ev.value);
            if (name.empty()) return {};
            return (ev.type == Event::Type::KeyDown ? "keydown " : "keyup ") + name;
        }
        case Event::Type::Char: {
            std::string c = charWord(ev.value);
            return c.empty() ? std::string() : "char " + c;
        }
        case Event::Type::Menu: return "menu " + std::to_string(ev.value);
        case Event::Type::Close: return "close";
        case Event::Type::DebugClosed: return "debugclose";
        case Event::Type::RightDown:
        case Event::Type::ConfirmedClose: break;
    }
    return {};
}

std::unique_ptr<Platform> makeRecordingPlatform(std::unique_ptr<Platform> inner, const std::string& file,
                                                std::string& error) {
    // Mode "w" creates or empties the file. On failure the inner platform is destroyed with its
    // parameter when the function returns.
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        error = "cannot create the record file " + file;
        return nullptr;
    }
    return std::make_unique<RecordingPlatform>(std::move(inner), out);
}

}  // namespace vm

// A platform for in-process tests: virtual clock, no window, message boxes
// and transcript lines recorded, answers and events queued by the test.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/common/process.h"
#include "platform/platform.h"

namespace vm::test {

class FakePlatform : public Platform {
public:
    void openWindow(int w, int h, const std::string& t) override { width = w, height = h, title = t; }
    void resizeWindow(int w, int h) override { width = w, height = h; }
    void setTitle(const std::string& t) override { title = t; }
    void present(const PixelView&, const Rect&) override { ++presents; }
    uint32_t now() override { return clock; }
    void sleep(uint32_t ms) override { clock += ms; }
    WallClock wallClock() override { return wall; }
    uint32_t randomSeed() override { return seed; }
    void openWithDesktop(const std::string& target) override { opened.push_back(target); }
    bool waitForProcess(int pid, uint32_t ms) override { return processFinished(pid, ms); }
    bool pollEvent(Event& out) override {
        if (events.empty()) return false;
        // A left release at (-1, -1) clicks the centre of item `value` (from 1)
        // of the selection or menu on screen, as a headless "choose N" does;
        // it waits until something is on screen.
        const Event& next = events.front();
        const bool pick = next.type == Event::Type::LeftUp && next.x == -1 && next.y == -1;
        if (pick && targets.items.empty()) return false;
        out = next;
        events.pop_front();
        if (pick) {
            const size_t n = static_cast<size_t>(out.value);
            if (n < 1 || n > targets.items.size()) return pollEvent(out);
            const Rect& r = targets.items[n - 1];
            out = Event{Event::Type::LeftDown, r.x + r.w / 2, r.y + r.h / 2};
            pointerX = out.x;
            pointerY = out.y;
            events.push_front(Event{Event::Type::LeftUp, out.x, out.y});
        }
        return true;
    }
    void setClickTargets(const ClickTargets& t) override { targets = t; }
    bool keyDown(int) override { return false; }
    void mousePosition(int& x, int& y) override {
        x = pointerX;
        y = pointerY;
    }
    bool waitForInputIdle() override { return events.empty(); }
    MsgAnswer messageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                         MsgIcon) override {
        boxes.push_back(caption + " | " + text);
        if (!answers.empty()) {
            MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    void transcript(const std::string& line) override { lines.push_back(line); }
    const std::string& tempDir() override { return temp; }

    uint32_t clock = 0;
    WallClock wall;
    uint32_t seed = 1;
    std::vector<std::string> opened;  // targets of openWithDesktop
    int width = 0, height = 0, presents = 0;
    std::string title;
    std::string temp = "/tmp";
    std::deque<Event> events;
    ClickTargets targets;
    int pointerX = 0, pointerY = 0;  // where the last scripted pick clicked
    std::deque<MsgAnswer> answers;
    std::vector<std::string> boxes;  // "CAPTION | TEXT" (UTF-8)
    std::vector<std::string> lines;  // transcript
};

}  // namespace vm::test

// The headless backend as the in-process tests use it: quiet, with input,
// answers and held keys set from code, and hooks that let a test look at
// the window at chosen virtual times. Every run of a test goes through the
// same backend as `velmora --headless`; only the hooks are the test's own.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace vm::test {

class TestPlatform : public HeadlessPlatform {
public:
    TestPlatform();

    void present(const PixelView& frame, const Rect& area) override;
    void sleep(uint32_t ms) override;
    bool keyDown(int keyCode) override;
    const std::string& tempDir() override;

    // 0xRRGGBB of a window pixel.
    uint32_t windowPixel(int x, int y) const;

    // The virtual clock. Setting it moves the clock forward without the
    // hooks below (the clock never goes back).
    class Clock {
    public:
        explicit Clock(TestPlatform& p) : p_(p) {}
        operator uint32_t() const { return p_.now(); }
        Clock& operator=(uint32_t ms);
        Clock& operator+=(uint32_t ms) { return *this = p_.now() + ms; }

    private:
        TestPlatform& p_;
    };
    Clock clock{*this};

    // Message-box answers, taken in order by the boxes the run shows.
    class Answers {
    public:
        explicit Answers(TestPlatform& p) : p_(p) {}
        void push_back(MsgAnswer answer);
        void assign(std::initializer_list<MsgAnswer> answers);

    private:
        TestPlatform& p_;
    };
    Answers answers{*this};

    // Events delivered at once, in order.
    class Events {
    public:
        explicit Events(TestPlatform& p) : p_(p) {}
        void push_back(const Event& event);

    private:
        TestPlatform& p_;
    };
    Events events{*this};
    // Picks item `n` (from 1) of the selection or menu on screen once one is
    // there, as the input line "choose N" does.
    void choose(int n);

    // Input at chosen virtual times, in any order: queueTimedInput() hands it
    // to the backend sorted by time (runText does so before the run).
    struct Timed {
        uint32_t at;
        Event event;
    };
    std::vector<Timed> input;
    void queueTimedInput();

    // The local time at virtual time 0.
    class Wall {
    public:
        explicit Wall(TestPlatform& p) : p_(p) {}
        Wall& operator=(const WallClock& atStart) {
            p_.setWallClock(atStart);
            return *this;
        }

    private:
        TestPlatform& p_;
    };
    Wall wall{*this};

    // The window's size.
    class Side {
    public:
        Side(const TestPlatform& p, bool across) : p_(p), across_(across) {}
        operator int() const { return across_ ? p_.window().width : p_.window().height; }

    private:
        const TestPlatform& p_;
        bool across_;
    };
    Side width{*this, true}, height{*this, false};

    // What the run did, for the test to look at.
    const std::vector<std::string>& lines = transcriptLines();  // transcript
    const std::vector<std::string>& boxes = messageBoxes();     // "CAPTION | TEXT"
    const std::vector<std::string>& opened = HeadlessPlatform::opened();
    int presents = 0;
    struct Present {
        uint32_t at;
        Rect area;
    };
    std::vector<Present> presentLog;

    // Keys held from code, on top of those the input holds.
    std::set<int> held;
    // The temporary folder when not empty; the backend's private one otherwise.
    std::string temp;

    // Called after every sleep with the new clock (the window as it is then).
    std::function<void(uint32_t)> onClock;
    // Called once when the clock first reaches `probeAt`.
    uint32_t probeAt = UINT32_MAX;
    std::function<void()> probe;
    // More of the same, in any order.
    std::vector<std::pair<uint32_t, std::function<void()>>> probes;
};

// The names the tests knew the platform by before there was one.
using FakePlatform = TestPlatform;
using WindowPlatform = TestPlatform;
using TimedPlatform = TestPlatform;

}  // namespace vm::test

/*
 * Adapts the headless platform for tests. Answers, events, picks and timed input set from code
 * become entries on the backend's input queue. Presents are counted and logged with the virtual
 * time, and each sleep fires the probes whose time it steps over. Assigning the clock advances
 * time through the backend's own sleep, so neither the probes nor onClock run.
 */
#include "test_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vm::test {

namespace {

HeadlessOptions quietOptions() {
    HeadlessOptions options;
    options.echoTranscript = false;
    return options;
}

InputEntry nextAnswer(MsgAnswer answer) {
    InputEntry entry;
    entry.kind = InputEntry::Kind::Answer;
    entry.whenNext = true;
    entry.answer = answer;
    return entry;
}

InputEntry eventsAt(uint32_t at, const Event& event) {
    InputEntry entry;
    entry.atMs = at;
    entry.events.push_back(event);
    return entry;
}

}  // namespace

TestPlatform::TestPlatform() : HeadlessPlatform(quietOptions(), {}) {}

void TestPlatform::present(const PixelView& frame, const Rect& area) {
    ++presents;
    presentLog.push_back({now(), area});
    HeadlessPlatform::present(frame, area);
}

void TestPlatform::sleep(uint32_t ms) {
    const uint32_t before = now();
    HeadlessPlatform::sleep(ms);
    const uint32_t after = now();
    // A probe fires when one sleep moves the clock from before its time to at or past it, so it
    // runs once and later sleeps skip it.
    if (probe && before < probeAt && after >= probeAt) probe();
    for (auto& [at, fn] : probes)
        if (before < at && after >= at) fn();
    if (onClock) onClock(after);
}

// Keys in held count as down in addition to whatever the backend reports.
bool TestPlatform::keyDown(int keyCode) { return held.count(keyCode) != 0 || HeadlessPlatform::keyDown(keyCode); }

const std::string& TestPlatform::tempDir() { return temp.empty() ? HeadlessPlatform::tempDir() : temp; }

uint32_t TestPlatform::windowPixel(int x, int y) const {
    const uint8_t* p = window().row(y) + 3 * x;
    // Window rows store blue, green, red bytes, and this packs them as 0xRRGGBB.
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

TestPlatform::Clock& TestPlatform::Clock::operator=(uint32_t ms) {
    const uint32_t at = p_.now();
    // Moving the clock back aborts the whole test process with a message on stderr.
    if (ms < at) {
        std::fprintf(stderr, "test platform: the virtual clock cannot go back from %u to %u ms\n", at, ms);
        std::abort();
    }
    // The base sleep is called directly so that the probes and onClock are skipped.
    p_.HeadlessPlatform::sleep(ms - at);
    return *this;
}

void TestPlatform::Answers::push_back(MsgAnswer answer) { p_.queueInput(nextAnswer(answer)); }

void TestPlatform::Answers::assign(std::initializer_list<MsgAnswer> answers) {
    for (MsgAnswer a : answers) push_back(a);
}

// Time 0 makes these events due at once.
void TestPlatform::Events::push_back(const Event& event) { p_.queueInput(eventsAt(0, event)); }

void TestPlatform::choose(int n) {
    InputEntry entry;
    entry.kind = InputEntry::Kind::Pick;
    entry.pick = n;
    queueInput(entry);
}

void TestPlatform::queueTimedInput() {
    // stable_sort keeps entries with equal times in the order they were added.
    std::stable_sort(input.begin(), input.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
    for (const Timed& t : input) queueInput(eventsAt(t.at, t.event));
    // Clearing the list stops a second call from queueing the same input twice.
    input.clear();
}

}  // namespace vm::test

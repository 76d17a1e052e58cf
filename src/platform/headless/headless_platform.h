// The headless backend: no window and no sound device, a virtual clock that
// only sleep() moves, and input taken from a script (see input_script.h).
//
// The input file is one sequence, consumed strictly in order; an entry that
// is not due yet holds back every later one.
// - An event entry is delivered by pollEvent() when it is at the front and
//   due: a timed entry once now() >= WHEN; a `next` entry once the engine has
//   called waitForInputIdle() since the previous entry was consumed. Its
//   events (two for click, rclick and key) come out one per poll.
// - An `answer` (or `type`) entry at the front answers the next message box
//   (or text-input dialog) once due: timed as above, `next` at once, since a
//   dialog is itself a wait for input. A box with no due answer takes its
//   first button, as does an answer that fits none of its buttons; a dialog
//   with no due `type` is cancelled, as by a due `answer`. An unused entry stays at the front.
// - waitForInputIdle() reports idle when every entry, answers and typed texts
//   included, has been consumed: a test that queued an answer expects the box
//   to come before the run ends.
// - A slider dialog takes the due `slider` entries at the front, then an
//   `answer`: OK keeps the moved values; no answer counts as cancel. A
//   choice dialog takes an `answer` alone.
// - From `untilMs` on, every poll returns ConfirmedClose.
// - Sound plays on the virtual clock: sleep() mixes the time it skips, into
//   the `audioOutFile` WAV when one was asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends.h"
#include "platform/common/pcm_mixer.h"
#include "platform/common/wav_writer.h"
#include "platform/common/temp_dir.h"
#include "platform/headless/input_script.h"

namespace vm {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(const HeadlessOptions& options, std::vector<InputEntry> input);

    void openWindow(int width, int height, const std::string& title) override;
    void resizeWindow(int width, int height) override;
    void setTitle(const std::string& title) override { title_ = title; }
    void present(const PixelView& frame, const Rect& area) override;

    uint32_t now() override { return static_cast<uint32_t>(clock_); }
    void sleep(uint32_t ms) override;

    WallClock wallClock() override;
    uint32_t randomSeed() override { return options_.seed; }
    void openWithDesktop(const std::string& target) override { opened_.push_back(target); }
    bool waitForProcess(int pid, uint32_t ms) override;

    bool pollEvent(Event& out) override;
    bool keyDown(int keyCode) override { return held_.count(keyCode) != 0; }
    void mousePosition(int& x, int& y) override;
    void warpMouse(int x, int y) override { mouseX_ = x, mouseY_ = y; }
    bool waitForInputIdle() override;

    MsgAnswer messageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                         MsgIcon icon) override;
    bool textInput(const std::string& caption, const std::string& prompt, std::string& text) override;
    bool sliderDialog(const std::string& caption, std::vector<SliderView>& sliders,
                      const std::function<void(int, int)>& onMove) override;
    bool choiceDialog(const std::string& caption, const std::vector<std::string>& choices, int& selected) override;
    void setFullScreen(bool on) override { fullScreen_ = on; }

    void transcript(const std::string& line) override;
    const std::string& tempDir() override { return tempDir_.path(); }
    AudioOut* audio() override { return &mixer_; }
    void finish() override;
    void setClickTargets(const ClickTargets& targets) override { targets_ = targets; }
    void setTextField(const Rect& area) override { textField_ = !area.empty(); }

    // What a test looks at.
    const std::string& title() const { return title_; }
    const std::vector<std::string>& transcriptLines() const { return transcriptLines_; }
    PixelView window() const;
    // Every message box shown, as "CAPTION | TEXT" (UTF-8).
    const std::vector<std::string>& messageBoxes() const { return boxes_; }
    // What the run asked the desktop to open (a headless run opens nothing).
    const std::vector<std::string>& opened() const { return opened_; }

    // What a test sets from code: an entry appended to the input script, and
    // the local time at virtual time 0.
    void queueInput(InputEntry entry) { input_.push_back(std::move(entry)); }
    void setWallClock(const WallClock& atStart) { options_.clock = atStart; }

private:
    bool frontIsDue(bool dialogWaiting) const;
    bool turnPickIntoClick();
    bool frontIs(InputEntry::Kind kind) const;
    void turnTypingIntoCharacters();
    bool takeOkAnswer();
    void consumeFront();
    void writeDueShots();
    void writeShot(const std::string& file);
    void sizeWindow(int width, int height);
    void advanceSound(uint64_t fromMs, uint64_t toMs);

    HeadlessOptions options_;
    std::deque<InputEntry> input_;
    size_t deliveredOfFront_ = 0;  // events of the front entry already delivered
    bool inputWaitSeen_ = false;   // waitForInputIdle() since the last entry was consumed
    uint64_t clock_ = 0;
    size_t nextShot_ = 0;  // options_.shots is sorted by time
    bool finished_ = false;

    ClickTargets targets_;
    bool textField_ = false;  // the game's edit field is open: `type` lines go into it
    std::set<int> held_;
    int mouseX_ = 0, mouseY_ = 0;

    std::string title_;
    bool fullScreen_ = false;
    int width_ = 0, height_ = 0, stride_ = 0;
    std::vector<uint8_t> pixels_;  // bottom-up B G R, like the frames it copies

    std::vector<std::string> transcriptLines_;
    std::vector<std::string> boxes_;
    std::vector<std::string> opened_;
    PrivateTempDir tempDir_;

    // Sound runs on the virtual clock: sleeping mixes the time slept.
    PcmMixer mixer_;
    WavWriter audioOut_;
};

}  // namespace vm

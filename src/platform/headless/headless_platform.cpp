/*
 * Implements Platform with no window or devices. Drawing lands in an in-memory bottom-up BGR
 * buffer, and time is a counter that only sleep() moves. Input comes from a queue of parsed script
 * entries, and each poll, box or dialog looks only at the front entry. It asks frontIsDue()
 * whether that entry may be used, and rewrites pick and type entries in place into plain event
 * entries before delivery. sleep() also mixes sound for the skipped span, into a WAV file when one
 * is open, and writes every screenshot whose time has passed. finish() writes the exit shot and
 * closes the WAV.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/common/file_read.h"
#include "platform/common/image_write.h"
#include "platform/common/output.h"
#include "platform/common/process.h"
#include "platform/common/sjis.h"
#include "platform/common/wall_clock.h"

namespace vm {

namespace {

// Only these event types carry their own position; pollEvent() stamps all others with the last
// known mouse position.
bool movesMouse(Event::Type type) {
    switch (type) {
        case Event::Type::MouseMove:
        case Event::Type::LeftDown:
        case Event::Type::LeftUp:
        case Event::Type::RightDown:
        case Event::Type::RightUp:
            return true;
        default:
            return false;
    }
}

// A scripted answer is used only if the box offers that button; `answer yes` on an OK box is
// refused.
bool answerFits(MsgAnswer answer, MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok: return answer == MsgAnswer::Ok;
        case MsgButtons::OkCancel: return answer == MsgAnswer::Ok || answer == MsgAnswer::Cancel;
        case MsgButtons::YesNo: return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
    }
    return false;
}

// Larger input scripts are refused rather than read into memory.
constexpr size_t kMaxInputFile = size_t(16) << 20;

// The answer given when the script has none due, or one that does not fit.
MsgAnswer firstButton(MsgButtons buttons) { return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok; }

}  // namespace

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options, std::vector<InputEntry> input)
    : options_(options), input_(std::make_move_iterator(input.begin()), std::make_move_iterator(input.end())) {
    // A WAV file that cannot be opened is reported but does not stop the run; sound is then mixed
    // without being kept.
    if (!options_.audioOutFile.empty() && !audioOut_.open(options_.audioOutFile))
        std::fprintf(stderr, "velmora: cannot write the sound file %s\n", options_.audioOutFile.c_str());
    // Ascending times let writeDueShots() stop at the first shot not yet due, and the stable sort
    // keeps shots with equal times in the given order.
    std::stable_sort(options_.shots.begin(), options_.shots.end(),
                     [](const HeadlessOptions::Shot& a, const HeadlessOptions::Shot& b) { return a.atMs < b.atMs; });
}

void HeadlessPlatform::openWindow(int width, int height, const std::string& title) {
    title_ = title;
    sizeWindow(width, height);
}

void HeadlessPlatform::resizeWindow(int width, int height) { sizeWindow(width, height); }

void HeadlessPlatform::sizeWindow(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Negative sizes become an empty window. Rows are padded to 4 bytes: width 10 needs 30 bytes,
    // giving a stride of 32.
    stride_ = (width_ * 3 + 3) & ~3;
    pixels_.assign(static_cast<size_t>(stride_) * height_, 0);
}

PixelView HeadlessPlatform::window() const {
    PixelView view;
    view.bits = pixels_.data();
    view.width = width_;
    view.height = height_;
    view.stride = stride_;
    return view;
}

void HeadlessPlatform::present(const PixelView& frame, const Rect& area) {
    Rect r = clipPresentArea(area, width_, height_, frame);
    const size_t bytes = static_cast<size_t>(r.w) * 3;
    for (int y = r.y; y < r.y + r.h; ++y) {
        // pixels_ is stored bottom-up, so row y from the top lands at buffer row height - 1 - y.
        uint8_t* dst = pixels_.data() + static_cast<size_t>(height_ - 1 - y) * stride_ + r.x * 3;
        std::memcpy(dst, frame.row(y) + r.x * 3, bytes);
    }
}

// Local time is the configured start plus whole seconds of virtual time; 2500 ms adds 2 s.
WallClock HeadlessPlatform::wallClock() { return advanceWallClock(options_.clock, clock_ / 1000); }

bool HeadlessPlatform::waitForProcess(int pid, uint32_t ms) {
    // Asks again until processFinished reports the process done; a pending control request ends
    // the wait early with false.
    while (!processFinished(pid, ms))
        if (controlRequestPending()) return false;
    return true;
}

void HeadlessPlatform::sleep(uint32_t ms) {
    // Sound is mixed for the slept span before the clock moves; then every shot at or before the
    // new time is written.
    advanceSound(clock_, clock_ + ms);
    clock_ += ms;
    writeDueShots();
}

// Frame k of the output sounds at k / 44.1 ms; the frames of [from, to) are
// counted from 0 so that no rounding adds up.
void HeadlessPlatform::advanceSound(uint64_t fromMs, uint64_t toMs) {
    // With no file and nothing playing there is no work. With sound playing but no file, the mixer
    // still runs, with no buffer to fill.
    if (!audioOut_.isOpen() && mixer_.idle()) return;
    // Both ends are rounded down from absolute time so slices never drift. At 44100 Hz, ten 1 ms
    // sleeps give nine slices of 44 frames and one of 45, totalling 441.
    const size_t first = fromMs * kAudioRate / 1000, frames = toMs * kAudioRate / 1000 - first;
    if (!audioOut_.isOpen()) {
        mixer_.render(nullptr, frames);
        return;
    }
    // The block holds at most one second of stereo samples, so a long sleep is mixed in pieces.
    std::vector<int16_t> block(std::min<size_t>(frames, kAudioRate) * 2);
    for (size_t done = 0; done < frames;) {
        size_t n = std::min(frames - done, block.size() / 2);
        mixer_.render(block.data(), n);
        audioOut_.write(block.data(), n);
        done += n;
    }
}

void HeadlessPlatform::writeDueShots() {
    // nextShot_ only moves forward, so each shot is written once.
    while (nextShot_ < options_.shots.size() && options_.shots[nextShot_].atMs <= clock_)
        writeShot(options_.shots[nextShot_++].file);
}

void HeadlessPlatform::writeShot(const std::string& file) {
    if (!writeImageFile(file, window())) std::fprintf(stderr, "velmora: cannot write the picture %s\n", file.c_str());
}

bool HeadlessPlatform::frontIsDue(bool dialogWaiting) const {
    const InputEntry& front = input_.front();
    // Timed entries go by the virtual clock alone. A `next` entry is due in a dialog, after an
    // idle wait since the last entry, or once its delivery has begun.
    if (!front.whenNext) return clock_ >= front.atMs;
    return dialogWaiting || inputWaitSeen_ || deliveredOfFront_ > 0;
}

void HeadlessPlatform::consumeFront() {
    input_.pop_front();
    // Clearing the wait flag makes the following `next` entry wait for its own waitForInputIdle().
    deliveredOfFront_ = 0;
    inputWaitSeen_ = false;
}

// A `choose` or `button` entry becomes a click at the centre of its target
// once something is on screen; false while it must wait. One naming nothing
// on screen is dropped, and the wait it was due at goes to the next entry.
bool HeadlessPlatform::turnPickIntoClick() {
    InputEntry& front = input_.front();
    // Until click targets are registered nothing can be picked, and pollEvent() returns no event.
    if (targets_.empty() || !frontIsDue(false)) return false;
    std::optional<Rect> area;
    // Items are numbered from 1, so pick 2 takes items[1]; buttons are matched by their own
    // number, the first match winning.
    if (!front.pickButton && front.pick >= 1 && static_cast<size_t>(front.pick) <= targets_.items.size())
        area = targets_.items[front.pick - 1];
    for (const auto& [number, rect] : targets_.buttons)
        if (front.pickButton && !area && number == front.pick) area = rect;
    // The dropped entry is consumed and the wait flag set again, so a following `next` entry is
    // due at once.
    if (!area) {
        std::fprintf(stderr, "velmora: input line %d: nothing numbered %d is on screen\n", front.line, front.pick);
        consumeFront();
        inputWaitSeen_ = true;
        return true;
    }
    // Centre of the target: x 100 with w 51 gives 125.
    const int x = area->x + area->w / 2, y = area->y + area->h / 2;
    front.kind = InputEntry::Kind::Events;
    front.events = {Event{Event::Type::MouseMove, x, y}, Event{Event::Type::LeftDown, x, y},
                    Event{Event::Type::LeftUp, x, y}};
    return true;
}

// A `type` line for the game's edit field: its Shift-JIS bytes as typed
// characters, then Return.
void HeadlessPlatform::turnTypingIntoCharacters() {
    InputEntry& front = input_.front();
    front.kind = InputEntry::Kind::Events;
    front.events.clear();
    // Every Shift-JIS byte, lead and trail alike, becomes its own Char event.
    for (char c : utf8ToSjis(front.text))
        front.events.push_back(Event{Event::Type::Char, 0, 0, static_cast<unsigned char>(c)});
    front.events.push_back(Event{Event::Type::Char, 0, 0, '\r'});
}

bool HeadlessPlatform::pollEvent(Event& out) {
    // Once untilMs is reached, every poll asks to close before any input is looked at.
    if (clock_ >= options_.untilMs) {
        out = Event{Event::Type::ConfirmedClose};
        return true;
    }
    // A `type` entry becomes keystrokes only while the game's edit field is open; otherwise it
    // waits for a text-input dialog.
    if (textField_ && !input_.empty() && input_.front().kind == InputEntry::Kind::Type) turnTypingIntoCharacters();
    // This loops because a dropped pick exposes the next entry, which may be another pick.
    while (!input_.empty() && input_.front().kind == InputEntry::Kind::Pick)
        if (!turnPickIntoClick()) return false;
    // An answer or type entry at the front blocks all events until a box or dialog consumes it.
    if (input_.empty() || input_.front().kind != InputEntry::Kind::Events || !frontIsDue(false)) return false;
    const InputEntry& front = input_.front();
    // One event per call; deliveredOfFront_ records how far into the entry delivery has gone.
    out = front.events[deliveredOfFront_++];
    if (movesMouse(out.type)) {
        mouseX_ = out.x;
        mouseY_ = out.y;
    } else {
        // Keys and characters carry the current mouse position.
        out.x = mouseX_;
        out.y = mouseY_;
    }
    // held_ tracks pressed keys for keyDown().
    if (out.type == Event::Type::KeyDown) held_.insert(out.value);
    if (out.type == Event::Type::KeyUp) held_.erase(out.value);
    if (deliveredOfFront_ >= front.events.size()) consumeFront();
    return true;
}

void HeadlessPlatform::mousePosition(int& x, int& y) {
    x = mouseX_;
    y = mouseY_;
}

bool HeadlessPlatform::waitForInputIdle() {
    // Records that the engine is waiting for input, which makes a pending `next` entry due.
    inputWaitSeen_ = true;
    // A pick with nothing on screen to pick can never be delivered here.
    return input_.empty() || (input_.front().kind == InputEntry::Kind::Pick && targets_.empty());
}

MsgAnswer HeadlessPlatform::messageBox(const std::string& caption, const std::string& text, MsgButtons buttons,
                                       MsgIcon) {
    // Every box is recorded, whether answered or not.
    boxes_.push_back(caption + " | " + text);
    // dialogWaiting is true here, so a `next` answer is due at once. Any other entry at the front
    // stays in place.
    if (input_.empty() || input_.front().kind != InputEntry::Kind::Answer || !frontIsDue(true))
        return firstButton(buttons);
    MsgAnswer answer = input_.front().answer;
    consumeFront();
    // An unfitting answer is still consumed; the box takes its first button.
    return answerFits(answer, buttons) ? answer : firstButton(buttons);
}

bool HeadlessPlatform::textInput(const std::string&, const std::string&, std::string& text) {
    // A due `answer` cancels the dialog whatever it says.
    if (frontIs(InputEntry::Kind::Answer)) {
        takeOkAnswer();  // `answer cancel` (or ok) closes it without text
        return false;
    }
    // On false, text is left as it was passed in.
    if (input_.empty() || input_.front().kind != InputEntry::Kind::Type || !frontIsDue(true)) return false;
    text = input_.front().text;
    consumeFront();
    return true;
}

bool HeadlessPlatform::frontIs(InputEntry::Kind kind) const {
    // Only dialogs call this, so `next` entries count as due.
    return !input_.empty() && input_.front().kind == kind && frontIsDue(true);
}

bool HeadlessPlatform::takeOkAnswer() {
    if (!frontIs(InputEntry::Kind::Answer)) return false;
    // Yes counts as OK, so `answer yes` confirms a slider or choice dialog.
    bool ok = input_.front().answer == MsgAnswer::Ok || input_.front().answer == MsgAnswer::Yes;
    consumeFront();
    return ok;
}

bool HeadlessPlatform::sliderDialog(const std::string&, std::vector<SliderView>& sliders,
                                    const std::function<void(int, int)>& onMove) {
    // Each entry sets every enabled slider with its id, clamped to that slider's range (150 on
    // 0..100 becomes 100), and reports the move. An entry matching no slider is still consumed.
    while (frontIs(InputEntry::Kind::Slider)) {
        const InputEntry& front = input_.front();
        for (SliderView& s : sliders) {
            if (s.id != front.sliderId || !s.enabled) continue;
            s.value = std::clamp(front.sliderValue, s.min, s.max);
            if (onMove) onMove(s.id, s.value);
        }
        consumeFront();
    }
    // The closing answer decides the result; with none due it is false, as for cancel.
    return takeOkAnswer();
}

bool HeadlessPlatform::choiceDialog(const std::string&, const std::vector<std::string>&, int&) {
    // selected is left as given; the script only decides OK or cancel.
    return takeOkAnswer();
}

void HeadlessPlatform::transcript(const std::string& line) {
    transcriptLines_.push_back(line);
    // The line is kept for tests and printed as well when echoTranscript is set.
    if (options_.echoTranscript) printLine(line);
}

void HeadlessPlatform::finish() {
    // Runs only once; a second call does nothing.
    if (finished_) return;
    finished_ = true;
    // The exit shot is taken from the buffer as last presented.
    if (!options_.shotAtExit.empty()) writeShot(options_.shotAtExit);
    // Closing rewrites the WAV header with the final sizes.
    audioOut_.close();
}

std::unique_ptr<Platform> makeHeadlessPlatform(const HeadlessOptions& options, std::string& error) {
    std::vector<InputEntry> input;
    if (!options.inputFile.empty()) {
        // Fails both for a file that cannot be read and for one over kMaxInputFile.
        std::optional<std::string> text = readFileCapped(options.inputFile, kMaxInputFile);
        if (!text) {
            error = "cannot read the input file " + options.inputFile;
            return nullptr;
        }
        // A parse error fills error and no platform is made.
        if (!parseInputScript(*text, options.inputFile, input, error)) return nullptr;
    }
    // With no input file the script is empty, so waitForInputIdle() reports idle at once.
    return std::make_unique<HeadlessPlatform>(options, std::move(input));
}

}  // namespace vm

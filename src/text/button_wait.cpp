/*
 * Runs one blocking wait in which the script picks a button. First it gathers the targets: the
 * table buttons (unless the kind is links-only), then the page's text links. It draws their idle
 * looks and offers the targets to the platform, then calls step() until a click, key, wheel turn,
 * mode change or time limit gives a result. hitAt turns the pointer position into a target index,
 * and setHover swaps the looks through leaveLook and enterLook; leaveLooks puts everything back,
 * both at the end of run and in the destructor. A click returns the button's number, a miss or the
 * end of skip or auto mode returns 0, and keys, right click, wheel and timeout return negative
 * codes. Each Target points into the button table, so that table must stay unchanged for the whole
 * wait.
 */
#include "text/button_wait.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine.h"
#include "persist/persist.h"
#include "graphics/frame.h"
#include "graphics/scene.h"
#include "shell/shell.h"
#include "text/choice_text.h"
#include "text/selection.h"
#include "text/text_display.h"
#include "text/text_layer.h"
#include "text/waits.h"

namespace vm {

namespace {

// The shortest gap between two keyboard hover moves, and also the longest time awaitRelease waits
// for a key to come up.
constexpr uint32_t kKeyRepeatMs = 125;

// One thing the pointer can be over: a table entry or a text link.
struct Target {
    // The value the wait returns when this target is clicked: the button's number or the link's
    // id.
    int number = 0;
    Rect area;
    const Button* button = nullptr;  // null: the text link `link`
    // Index into e.text.display.links; stays -1 for a table button.
    int link = -1;
};

Rect areaOf(const Button& b) { return {b.left, b.top, b.width, b.height}; }

// The width counts both ends (left 100, right 110 gives width 11), and the height is one line
// pitch.
Rect areaOf(const TextWindow& w, const TextLink& l) { return {l.left, l.top, l.right - l.left + 1, w.pitchY}; }

// Half-open test: x == r.x + r.w lies outside, which covers the same pixels as Button::contains
// with its inclusive right().
bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Buttons go in before links, and hitAt takes the first match, so a button wins where it overlaps
// a link.
std::vector<Target> collectTargets(Engine& e, ButtonWaitKind kind) {
    std::vector<Target> out;
    if (kind != ButtonWaitKind::LinksOnly)
        for (const Button& b : e.text.choices.buttons) out.push_back({b.number, areaOf(b), &b, -1});
    const auto& links = e.text.display.links;
    for (size_t i = 0; i < links.size(); ++i)
        out.push_back({links[i].id, areaOf(e.text.window, links[i]), nullptr, static_cast<int>(i)});
    return out;
}

// Converts screen coordinates to sprite-local ones before the transparency test.
bool spriteOpaqueAt(Engine& e, const Button& b, int x, int y) {
    const Sprite& s = e.scene.sprites[b.sprite];
    return !isTransparentAt(s.surface, x - s.x, y - s.y);
}

class ButtonWait {
public:
    ButtonWait(Engine& e, ButtonWaitKind kind) : e_(e), kind_(kind), c_(e.text.choices), s_(c_.settings) {}
    // Restoring looks here too means even run's early return in skip mode ends with the click
    // targets cleared.
    ~ButtonWait() { leaveLooks(); }

    int run();

private:
    bool inText() const { return kind_ == ButtonWaitKind::InText; }
    int hitAt(int x, int y) const;
    void prepareScreen();
    void showTextButtons();
    void drawTextButton(FrameOverlay& overlay, const Button& b, uint32_t rgb);
    void setHover(int index);
    void enterLook(const Target& t);
    void leaveLook(const Target& t, bool anyOther);
    void leaveLooks();
    bool moveByKeys();
    bool keyResult(int& result);
    std::optional<int> step();
    void offerTargets();

    Engine& e_;
    ButtonWaitKind kind_;
    ChoiceState& c_;
    ButtonSettings& s_;
    std::vector<Target> targets_;
    // Index into targets_, or -1 when the pointer is over nothing.
    int hover_ = -1;
    // Shared by the picture-button and link hover looks, since only one target is hovered at a
    // time.
    FrameOverlay hoverOverlay_;
    // One overlay per shown `cselbtn` text, kept until leaveLooks closes them.
    std::vector<std::unique_ptr<FrameOverlay>> textButtons_;
    uint32_t start_ = 0, lastKeyStep_ = 0;
    // The skip and auto mode state when the wait began; step compares against these when skipOff
    // is set.
    bool skipAtStart_ = false, autoAtStart_ = false;
    // Makes step call saveGlobals only once per wait.
    bool globalsSaved_ = false;
};

int ButtonWait::hitAt(int x, int y) const {
    // A positive area accepts only y >= area, and a negative one only y <= -area; area -200 keeps
    // rows 0 to 200.
    if (s_.area > 0 && y < s_.area) return -1;
    if (s_.area < 0 && y > -s_.area) return -1;
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        // Targets numbered at or below maskValue never hit. The default of -1 lets 0 and above
        // through.
        if (t.number <= s_.maskValue || !inside(t.area, x, y)) continue;
        const bool spriteKind = t.button && (t.button->kind == ButtonKind::Sprite || t.button->kind == ButtonKind::Extended);
        // With transparentHit, a transparent pixel of a sprite button lets the test fall through
        // to later targets.
        if (s_.transparentHit && spriteKind && !spriteOpaqueAt(e_, *t.button, x, y)) continue;
        return static_cast<int>(i);
    }
    return -1;
}

// Sprite buttons start on cell 0 and shown; the page's links in linkColor.
void ButtonWait::prepareScreen() {
    // Set when at least one Extended button exists; defaultString runs only then.
    bool extended = false;
    for (const Button& b : c_.buttons) {
        if (b.kind != ButtonKind::Sprite && b.kind != ButtonKind::Extended) continue;
        extended |= b.kind == ButtonKind::Extended;
        Sprite& sp = e_.scene.sprites[b.sprite];
        // A sprite already shown on cell 0 is left alone, so it is not marked dirty.
        if (sp.visible && sp.surface.cell == 0) continue;
        sp.visible = 1;
        sp.surface.cell = 0;
        addSpriteDirty(e_, b.sprite);
    }
    if (extended && !s_.defaultString.empty()) runSpriteControl(e_, s_.defaultString);
    // One refresh covers every sprite marked above.
    refreshDirty(e_);
}

void ButtonWait::showTextButtons() {
    for (const Button& b : c_.buttons) {
        // Only `cselbtn` buttons whose item index exists get an overlay; enterLook and leaveLook
        // find nothing to redraw for the rest.
        if (b.kind != ButtonKind::CselText || b.cselItem < 0 || static_cast<size_t>(b.cselItem) >= c_.cselItems.size()) continue;
        auto overlay = std::make_unique<FrameOverlay>();
        overlay->open(e_.frame, b.left, b.top, b.width, b.height);
        drawTextButton(*overlay, b, c_.selectOffColor);
        textButtons_.push_back(std::move(overlay));
    }
}

// A `cselbtn` text in one look, over what its overlay covered.
void ButtonWait::drawTextButton(FrameOverlay& overlay, const Button& b, uint32_t rgb) {
    // Restoring first keeps the on and off colours from piling up on each other.
    overlay.restoreUnder();
    // Subtracting the overlay origin makes the position relative to the overlay's canvas.
    drawChoiceText(e_, overlay.canvas(), c_.cselItems[b.cselItem].text, b.left - overlay.left(),
                   b.top - overlay.top(), rgb);
    overlay.show();
}

void ButtonWait::enterLook(const Target& t) {
    Frame& f = e_.frame;
    // A link gets its own overlay in activeLinkColor, then runs the `textexbtn` control stored for
    // its index, if any.
    if (!t.button) {
        const TextLink& l = e_.text.display.links[t.link];
        hoverOverlay_.open(f, t.area.x, t.area.y, t.area.w, t.area.h);
        drawChoiceText(e_, hoverOverlay_.canvas(), l.text, l.left - t.area.x, l.top - t.area.y,
                       e_.text.window.activeLinkColor);
        hoverOverlay_.show();
        if (static_cast<size_t>(t.link) < c_.linkControls.size() && !c_.linkControls[t.link].empty()) {
            runSpriteControl(e_, c_.linkControls[t.link]);
            refreshDirty(e_);
        }
        return;
    }
    const Button& b = *t.button;
    switch (b.kind) {
    case ButtonKind::Picture:
        hoverOverlay_.open(f, b.left, b.top, b.width, b.height);
        hoverOverlay_.canvas().copyFrom(0, 0, b.width, b.height, c_.buttonPicture, b.sourceX, b.sourceY);
        hoverOverlay_.show();
        break;
    case ButtonKind::Sprite:
        // Cell 1 is the hover look; a one-cell sprite gets min(1, 0) = 0 and so does not change.
        e_.scene.sprites[b.sprite].surface.cell = std::min(1, e_.scene.sprites[b.sprite].surface.cellCount - 1);
        addSpriteDirty(e_, b.sprite);
        refreshDirty(e_);
        break;
    case ButtonKind::Extended:
        runSpriteControl(e_, b.control);
        refreshDirty(e_);
        break;
    case ButtonKind::CselText:
        for (size_t i = 0; i < textButtons_.size(); ++i) {
            // The matching overlay is found by top-left corner, which showTextButtons used when it
            // opened it.
            if (textButtons_[i]->area().left != b.left || textButtons_[i]->area().top != b.top) continue;
            drawTextButton(*textButtons_[i], b, c_.selectOnColor);
        }
        break;
    }
}

// anyOther is true when another target is entered right after; an Extended button then skips
// defaultString, since the next enterLook runs its own control.
void ButtonWait::leaveLook(const Target& t, bool anyOther) {
    // Closed whatever the kind, because picture and link looks both draw into this overlay.
    hoverOverlay_.close();
    if (!t.button) return;
    const Button& b = *t.button;
    if (b.kind == ButtonKind::Sprite) {
        e_.scene.sprites[b.sprite].surface.cell = 0;
        addSpriteDirty(e_, b.sprite);
        refreshDirty(e_);
    }
    if (b.kind == ButtonKind::Extended && !anyOther && !s_.defaultString.empty()) {
        runSpriteControl(e_, s_.defaultString);
        refreshDirty(e_);
    }
    if (b.kind == ButtonKind::CselText)
        for (auto& o : textButtons_) {
            if (o->area().left != b.left || o->area().top != b.top) continue;
            drawTextButton(*o, b, c_.selectOffColor);
        }
}

void ButtonWait::setHover(int index) {
    // Looks are redrawn only when the hovered target changes.
    if (index == hover_) return;
    if (hover_ >= 0) leaveLook(targets_[hover_], index >= 0);
    hover_ = index;
    if (hover_ >= 0) enterLook(targets_[hover_]);
}

void ButtonWait::leaveLooks() {
    // The range check guards the index, since this also runs from the destructor.
    if (hover_ >= 0 && hover_ < static_cast<int>(targets_.size())) leaveLook(targets_[hover_], true);
    hover_ = -1;
    // Overlays are closed newest first, so where they overlap each one puts back the pixels it
    // covered when it opened.
    for (auto it = textButtons_.rbegin(); it != textButtons_.rend(); ++it) (*it)->close();
    textButtons_.clear();
    // Takes back the click targets that offerTargets gave the platform.
    e_.platform.setClickTargets({});
}

// Up and Down move the pointer to the previous or next button, wrapping.
bool ButtonWait::moveByKeys() {
    // When cursor keys are switched on, arrows become results in keyResult instead of moving the
    // pointer.
    if (s_.keys.cursor || targets_.empty()) return false;
    const bool up = e_.platform.keyDown(key::Up), down = e_.platform.keyDown(key::Down);
    if ((!up && !down) || e_.platform.now() - lastKeyStep_ < kKeyRepeatMs) return false;
    lastKeyStep_ = e_.platform.now();
    const int n = static_cast<int>(targets_.size());
    // With n = 4, Up from 0 gives (0+3)%4 = 3 and Down from 3 gives 4%4 = 0; with nothing hovered,
    // Up picks the last target and Down the first.
    const int next = hover_ < 0 ? (up ? n - 1 : 0) : (hover_ + (up ? n - 1 : 1)) % n;
    InputFlags& in = e_.shell.input;
    // Only the pointer moves, to the target's centre; the hover follows at the next hitAt in step.
    in.mouseX = targets_[next].area.x + targets_[next].area.w / 2;
    in.mouseY = targets_[next].area.y + targets_[next].area.h / 2;
    e_.platform.warpMouse(in.mouseX, in.mouseY);
    return true;
}

// Holds until the key is let go or 125 ms have passed; drops typed characters.
void awaitRelease(Engine& e, int code) {
    const uint32_t t0 = e.platform.now();
    while (e.platform.keyDown(code) && e.platform.now() - t0 < kKeyRepeatMs) pumpMessage(e);
    std::erase_if(e.shell.pending, [](const Event& ev) { return ev.type == Event::Type::Char; });
}

bool ButtonWait::keyResult(int& result) {
    struct KeyCode {
        int code;
        bool on;
        int result;
    };
    const ButtonKeys& k = s_.keys;
    // The first enabled key held down wins, in table order. PageUp answers to either `page`
    // switch, and Space counts only when spaceClick is off.
    std::vector<KeyCode> table = {
        {key::PageUp, k.page || k.pageUp, -12}, {key::PageDown, k.page, -13}, {key::Insert, k.insert, -50},
        {'z', k.zxc, -51}, {'x', k.zxc, -52}, {'c', k.zxc, -53}, {key::Return, k.enter, -19}, {key::Tab, k.tab, -20},
        {key::Up, k.cursor, -40}, {key::Right, k.cursor, -41}, {key::Down, k.cursor, -42}, {key::Left, k.cursor, -43},
        {key::Space, e_.interp.useEscSpc && !k.spaceClick, -11}, {key::Escape, e_.interp.useEscSpc, -10}};
    // F1 to F12 give -21 to -32.
    for (int f = 0; f < 12; ++f) table.push_back({key::F1 + f, k.function, -21 - f});
    for (const KeyCode& kc : table) {
        if (!kc.on || !e_.platform.keyDown(kc.code)) continue;
        awaitRelease(e_, kc.code);
        // With escMoveCursor, Escape while hovering sends the pointer to (escX, escY) and the wait
        // goes on.
        if (kc.code == key::Escape && s_.escMoveCursor && hover_ >= 0) {
            e_.shell.input.mouseX = s_.escX;
            e_.shell.input.mouseY = s_.escY;
            e_.platform.warpMouse(s_.escX, s_.escY);
            return false;
        }
        result = kc.result;
        return true;
    }
    return false;
}

void ButtonWait::offerTargets() {
    ClickTargets t;
    for (const Target& target : targets_) t.buttons.push_back({target.number, target.area});
    e_.platform.setClickTargets(t);
}

// One pass of the loop; a value when the wait is over.
std::optional<int> ButtonWait::step() {
    InputFlags& in = e_.shell.input;
    // With skipOff, switching skip or auto mode during the wait ends it with -60 or -61.
    if (s_.keys.skipOff && skipModeOn(e_) != skipAtStart_) return -60;
    if (s_.keys.skipOff && autoModeOn(e_) != autoAtStart_) return -61;
    if (inText() && skipModeOn(e_)) return 0;
    // A negative autoWait counts as 0, so auto mode ends the wait as soon as no voice is playing.
    if (inText() && autoModeOn(e_) && !e_.sound.output->voicePlaying(e_) &&
        e_.platform.now() - start_ >= static_cast<uint32_t>(std::max(0, e_.text.waits.autoWait)))
        return 0;
    if (waitAborted(e_)) return 0;
    // Globals are saved once, a second into the wait.
    if (!globalsSaved_ && e_.platform.now() - start_ >= 1000) {
        globalsSaved_ = true;
        saveGlobals(e_);
    }
    const uint32_t elapsed = e_.platform.now() - start_;
    // The limit must be strictly passed, and waitVoice stretches it while a voice plays. With the
    // wheel on, -2 means wheel up, so a timeout gives -5 instead.
    if (s_.timeLimit >= 0 && elapsed > static_cast<uint32_t>(s_.timeLimit) &&
        !(s_.waitVoice && e_.sound.output->voicePlaying(e_)))
        return e_.interp.useWheel ? -5 : -2;
    if (s_.timeLimit >= 0 || (inText() && autoModeOn(e_))) pumpMessage(e_);
    else inputWaitStep(e_);
    moveByKeys();
    // The hover is updated before keys and clicks, so the Escape test and the mouse-over range see
    // the current target.
    setHover(hitAt(in.mouseX, in.mouseY));
    if (int r = 0; keyResult(r)) return r;
    // With onPress, a left button press ends the wait without waiting for the release.
    const bool pressed = s_.onPress && in.lastEvent == Event::Type::LeftDown;
    if (in.leftClick || pressed) {
        in.leftClick = false;
        // Clearing the click state keeps a later wait from taking the same press again.
        in.lastEvent = Event::Type::MouseMove;
        const int hit = hitAt(in.mouseX, in.mouseY);
        // Records which link was clicked; it stays -1 when a button or nothing was hit.
        if (hit >= 0 && !targets_[hit].button) c_.lastLinkIndex = targets_[hit].link;
        return hit < 0 ? 0 : targets_[hit].number;
    }
    // Wheel up gives -2 and down -3; otherwise a turn is thrown away.
    if (e_.interp.useWheel && in.wheelDelta != 0) return in.wheelDelta > 0 ? -2 : -3;
    in.wheelDelta = 0;
    if (in.rightClick) return -1;
    // Hovering a number in [mouseOverLow, mouseOverHigh] ends the wait at once, but only when
    // mouseOverLow is above 0.
    if (hover_ >= 0 && s_.mouseOverLow > 0 && targets_[hover_].number >= s_.mouseOverLow &&
        targets_[hover_].number <= s_.mouseOverHigh)
        return targets_[hover_].number;
    waitTick(e_);
    return std::nullopt;
}

int ButtonWait::run() {
    InputFlags& in = e_.shell.input;
    if (!inText() && !c_.keepWindow) eraseWindow(e_);
    if (!inText()) in.skipToChoice = false;
    discardPendingClicks(e_);
    in.leftClick = in.rightClick = false;
    in.wheelDelta = 0;
    prepareScreen();
    // Skip mode ends an in-text wait with 0 before any target is collected or offered, unless
    // autoclick is on.
    if (inText() && !e_.text.waits.autoclickOn && skipModeOn(e_)) return 0;
    targets_ = collectTargets(e_, kind_);
    showTextButtons();
    offerTargets();
    // Reads the real pointer position, so the first hitAt starts from it.
    e_.platform.mousePosition(in.mouseX, in.mouseY);
    start_ = e_.platform.now();
    skipAtStart_ = skipModeOn(e_);
    autoAtStart_ = autoModeOn(e_);
    c_.lastLinkIndex = -1;
    std::optional<int> result;
    while (!(result = step())) {
    }
    // A timeout is -5, or -2 when the wheel is off; with the wheel on, -2 is wheel up.
    const bool timedOut = *result == -5 || (*result == -2 && !e_.interp.useWheel);
    // After a timeout the recorded time is exactly the limit; otherwise it is the time the wait
    // took.
    c_.lastWaitTime = timedOut && s_.timeLimit >= 0 ? static_cast<uint32_t>(s_.timeLimit) : e_.platform.now() - start_;
    in.wheelDelta = 0;
    in.rightClick = false;
    // The looks are taken away before finishPage, so the overlays have already put back the pixels
    // they covered.
    leaveLooks();
    const bool textButtons = std::any_of(c_.buttons.begin(), c_.buttons.end(),
                                         [](const Button& b) { return b.kind == ButtonKind::CselText; });
    const bool wheel = e_.interp.useWheel && (*result == -2 || *result == -3);
    // finishPage runs only when `cselbtn` buttons exist and the wait ended with a click, a miss, a
    // right click or the wheel; keys and timeouts skip it.
    if (textButtons && (*result >= 0 || *result == -1 || wheel)) finishPage(e_);
    return *result;
}

}  // namespace

// The temporary's destructor calls leaveLooks a second time, after run has returned.
int buttonWait(Engine& e, ButtonWaitKind kind) { return ButtonWait(e, kind).run(); }

}  // namespace vm

/*
 * Runs the lookback as a modal loop. Lookback opens a frame overlay over the text window, draws
 * one logged page with its arrows, and polls input until the user leaves. show rebuilds the page
 * from the scene composed without the live text, turn moves between pages, and handleInput turns
 * wheel, keys, clicks and hover into turns or an exit. On exit the overlay closes, the arrow
 * sprites are hidden and the window area is recomposed.
 */
#include "text/lookback.h"

#include "engine.h"
#include "graphics/frame.h"
#include "graphics/scene.h"
#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "text/choice_text.h"
#include "text/selection.h"
#include "text/text_layer.h"
#include "text/waits.h"

namespace vm {

namespace {

// This is the minimum time between page turns while an arrow key is held.
constexpr uint32_t kKeyRepeatMs = 125;

// A logged page split into its lines: a line feed or an automatic wrap
// ("\") starts the next.
std::vector<std::string> pageLines(const std::string& page) {
    // The list starts with one empty line, so an empty page yields one line.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < page.size(); ++i) {
        const auto c = static_cast<unsigned char>(page[i]);
        if (c == '\n' || c == '\\') {
            lines.emplace_back();
            continue;
        }
        lines.back() += page[i];
        // Double-byte characters are copied whole, so a trail byte equal to '\' is not taken as a
        // wrap.
        if (isSjisLead(c) && i + 1 < page.size()) lines.back() += page[++i];
    }
    return lines;
}

class Lookback {
public:
    explicit Lookback(Engine& e) : e_(e), look_(e.text.choices.lookback), log_(e.text.log) {}
    void run();

private:
    int count() const { return static_cast<int>(log_.pages.size()); }
    Rect upArea() const;
    Rect downArea() const;
    void show();
    void drawArrows();
    void setArrowSprites();
    bool turn(int delta);
    bool handleInput();  // false: the lookback ends

    Engine& e_;
    LookbackLook& look_;
    PageLog& log_;
    FrameOverlay overlay_;
    // The page number runs from 1 to count(); turning up or wheeling forward increases it.
    int n_ = 1;
    int hover_ = 0;  // +1 over the up arrow, -1 over the down arrow
    uint32_t lastKey_ = 0;
};

bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

Rect Lookback::upArea() const {
    const TextWindow& w = e_.text.window;
    // The area is sized by the off picture when there is one, else by the on picture.
    const Surface& s = look_.upOff.hasPicture() ? look_.upOff : look_.upOn;
    return {w.windowRight - s.image.width, w.windowTop, s.image.width, s.image.height};
}

Rect Lookback::downArea() const {
    const TextWindow& w = e_.text.window;
    const Surface& s = look_.downOff.hasPicture() ? look_.downOff : look_.downOn;
    return {w.windowRight - s.image.width, w.windowBottom - s.image.height, s.image.width, s.image.height};
}

void Lookback::drawArrows() {
    Surface& f = overlay_.canvas();
    if (n_ < count()) {
        const Surface& s = hover_ == 1 && look_.upOn.hasPicture() ? look_.upOn : look_.upOff;
        const Rect r = upArea();
        // Overlay canvas coordinates are screen coordinates minus the overlay origin.
        f.copyFrom(r.x - overlay_.left(), r.y - overlay_.top(), r.w, r.h, s, 0, 0);
    }
    if (n_ > 1) {
        const Surface& s = hover_ == -1 && look_.downOn.hasPicture() ? look_.downOn : look_.downOff;
        const Rect r = downArea();
        f.copyFrom(r.x - overlay_.left(), r.y - overlay_.top(), r.w, r.h, s, 0, 0);
    }
}

void Lookback::setArrowSprites() {
    // A negative upSprite means no arrow sprites are set; downSprite is not checked separately.
    if (look_.upSprite < 0) return;
    setSpriteVisible(e_, look_.upSprite, n_ < count());
    setSpriteVisible(e_, look_.downSprite, n_ > 1);
    refreshDirty(e_);
}

// Page n over the window's ground without the current page's text.
void Lookback::show() {
    TextWindow& w = e_.text.window;
    const ClipRect rect = overlay_.area();
    setArrowSprites();
    // The text is hidden only for this compose and restored right after.
    const int hidden = w.textHidden;
    w.textHidden = 1;
    compose(e_, &rect);
    w.textHidden = hidden;
    Surface& canvas = overlay_.canvas();
    canvas.copyFrom(0, 0, rect.right - rect.left + 1, rect.bottom - rect.top + 1, e_.gfx.sceneSurface, rect.left,
                    rect.top);
    const std::vector<std::string> lines = pageLines(log_.pageText(n_));
    // Lines beyond the window's line count are dropped.
    for (int i = 0; i < static_cast<int>(lines.size()) && i < w.lines; ++i) {
        const CellPos p = cellPosition(w, 0, i);
        drawChoiceText(e_, canvas, lines[i], p.x - rect.left, p.y - rect.top, look_.colour);
    }
    drawArrows();
    overlay_.show();
}

bool Lookback::turn(int delta) {
    const int next = n_ + delta;
    if (next < 1 || next > count()) return false;
    n_ = next;
    playChoiceSound(e_, look_.pageVoice);
    show();
    return true;
}

bool Lookback::handleInput() {
    InputFlags& in = e_.shell.input;
    inputWaitStep(e_);
    if (waitAborted(e_)) return false;
    const int hover = n_ < count() && inside(upArea(), in.mouseX, in.mouseY)  ? 1
                      : n_ > 1 && inside(downArea(), in.mouseX, in.mouseY) ? -1
                                                                            : 0;
    if (hover != hover_) {
        hover_ = hover;
        show();
    }
    if (in.wheelDelta != 0) {
        const int delta = in.wheelDelta;
        in.wheelDelta = 0;
        // Wheeling back from page 1 fails to turn and ends the lookback.
        if (delta > 0) turn(+1);
        else if (!turn(-1)) return false;
    }
    const bool older = e_.platform.keyDown(key::Up) || e_.platform.keyDown(key::PageUp);
    const bool newer = e_.platform.keyDown(key::Down) || e_.platform.keyDown(key::PageDown);
    // A held key turns at most one page per 125 ms.
    if ((older || newer) && e_.platform.now() - lastKey_ >= kKeyRepeatMs) {
        lastKey_ = e_.platform.now();
        turn(older ? +1 : -1);
    }
    if (in.leftClick) {
        in.leftClick = false;
        // A click outside both arrows ends the lookback.
        if (hover_ == 0) return false;
        turn(hover_);
    }
    if (in.rightClick || e_.platform.keyDown(key::Escape)) {
        while (e_.platform.keyDown(key::Escape) && !waitAborted(e_)) pumpMessage(e_);
        in.rightClick = false;
        return false;
    }
    waitTick(e_);
    return true;
}

void Lookback::run() {
    InputFlags& in = e_.shell.input;
    e_.text.choices.lookbackActive = true;
    const ClipRect r = windowRect(e_);
    overlay_.open(e_.frame, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
    // Pending input is discarded so the click that opened the lookback cannot close it at once.
    discardPendingClicks(e_);
    in.leftClick = in.rightClick = false;
    in.wheelDelta = 0;
    e_.platform.transcript("lookback: " + std::to_string(count()) + " pages");
    show();
    while (handleInput()) {
    }
    overlay_.close();
    e_.text.choices.lookbackActive = false;
    if (look_.upSprite >= 0) {
        setSpriteVisible(e_, look_.upSprite, false);
        setSpriteVisible(e_, look_.downSprite, false);
    }
    compose(e_, &r);
    refreshDirty(e_);
    // Input is cleared again so the closing click does not reach the script.
    in.leftClick = in.rightClick = false;
    in.wheelDelta = 0;
}

}  // namespace

int showLookback(Engine& e) {
    // With no logged page, menu sound slot 4 plays and nothing opens.
    if (e.text.log.pages.empty()) {
        playChoiceSound(e, e.text.menu.sounds[4]);
        return 0;
    }
    Lookback(e).run();
    return 1;
}

void WaitHandlers::openLookback(Engine& e) { showLookback(e); }

}  // namespace vm

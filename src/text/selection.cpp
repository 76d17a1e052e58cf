/*
 * Draws a selection over the frame and runs the wait that picks one item. layOutItems gives each
 * text a rectangle of cells starting at the text cursor. pickItem opens a SelectionOverlay over
 * the text window and offers the rectangles as click targets. It then loops on input steps, moving
 * the highlight with the pointer or the Up/Down keys, until a left click lands on an item or the
 * wait is aborted. Wheel-up and right click/Escape each close the overlay before handing over and
 * reopen it afterwards, so the frame's covered pixels are back before anything else draws.
 */
#include "text/selection.h"

#include "engine.h"
#include "text/system_menu.h"
#include "graphics/frame.h"
#include "graphics/scene.h"
#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "text/choice_text.h"
#include "text/text_layer.h"
#include "text/waits.h"

namespace vm {

namespace {

// Minimum milliseconds between two pointer steps while Up or Down is held.
constexpr uint32_t kKeyRepeatMs = 125;

// The first rectangle holding the point, with right and bottom edges excluded; -1 when the point
// is over no item.
int itemAt(const std::vector<ShownItem>& items, int x, int y) {
    for (size_t i = 0; i < items.size(); ++i) {
        const Rect& r = items[i].area;
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return static_cast<int>(i);
    }
    return -1;
}

// The selection over the frame: drawn into the frame's picture, the
// covered pixels kept to be given back.
class SelectionOverlay {
public:
    SelectionOverlay(Engine& e, const std::vector<ShownItem>& items, const PickColours& colours)
        : e_(e), items_(items), colours_(colours) {}
    // Closing in the destructor gives the frame back on every way out of pickItem.
    ~SelectionOverlay() { close(); }

    void open() {
        const ClipRect r = windowRect(e_);
        // With an empty window rectangle nothing is opened and draw() does nothing, but the wait
        // still runs.
        if (isEmpty(r)) return;
        // ClipRect edges are inclusive: left 10 and right 19 make a width of 10.
        overlay_.open(e_.frame, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
        draw();
    }
    void close() { overlay_.close(); }
    // Redraws only when the hovered index changes, and plays the hover sound only on entering an
    // item, not on leaving to -1.
    void hover(int index) {
        if (index == hovered_) return;
        hovered_ = index;
        if (index >= 0) playChoiceSound(e_, e_.text.choices.selectHoverVoice);
        draw();
    }
    int hovered() const { return hovered_; }

private:
    void draw() {
        if (!overlay_.isOpen()) return;
        // The saved pixels go back first, so the previous highlight is erased before the items are
        // drawn again.
        overlay_.restoreUnder();
        for (size_t i = 0; i < items_.size(); ++i) {
            const uint32_t rgb = static_cast<int>(i) == hovered_ ? colours_.on : colours_.off;
            // Item areas are in frame coordinates; the canvas starts at the overlay's corner.
            drawChoiceText(e_, overlay_.canvas(), items_[i].text, items_[i].area.x - overlay_.left(),
                           items_[i].area.y - overlay_.top(), rgb);
        }
        overlay_.show();
    }

    Engine& e_;
    const std::vector<ShownItem>& items_;
    PickColours colours_;
    FrameOverlay overlay_;
    int hovered_ = -1;
};

void offerTargets(Engine& e, const std::vector<ShownItem>& items) {
    ClickTargets t;
    for (const ShownItem& i : items) t.items.push_back(i.area);
    e.platform.setClickTargets(t);
}

// Up and Down move the pointer to the previous or next item, wrapping.
bool stepByKeys(Engine& e, const std::vector<ShownItem>& items, int current, uint32_t& lastStep) {
    const bool up = e.platform.keyDown(key::Up), down = e.platform.keyDown(key::Down);
    if ((!up && !down) || e.platform.now() - lastStep < kKeyRepeatMs) return false;
    lastStep = e.platform.now();
    const int n = static_cast<int>(items.size());
    // With no item hovered, Up goes to the last item and Down to the first. Otherwise it wraps: n
    // = 3, current 0 and Up gives (0 + 2) % 3 = 2, while current 2 and Down gives 0.
    const int next = current < 0 ? (up ? n - 1 : 0) : (current + (up ? n - 1 : 1)) % n;
    const Rect& r = items[next].area;
    InputFlags& in = e.shell.input;
    // The pointer goes to the item's centre. mouseX/mouseY are set here as well, so the following
    // itemAt sees the new item in the same pass.
    in.mouseX = r.x + r.w / 2;
    in.mouseY = r.y + r.h / 2;
    e.platform.warpMouse(in.mouseX, in.mouseY);
    return true;
}

}  // namespace

void playChoiceSound(Engine& e, const std::string& file) {
    // An empty name plays nothing; any other name plays on channel 0.
    if (!file.empty()) e.sound.output->play(e, 0, file);
}

void transcriptSelection(Engine& e, const std::vector<ShownItem>& items) {
    std::string line = "select:";
    // The first item follows "select:" after a space and later ones after " | ", giving "select: A
    // | B".
    for (size_t i = 0; i < items.size(); ++i) line += (i ? " | " : " ") + sjisToUtf8(items[i].text);
    e.platform.transcript(line);
}

std::vector<ShownItem> layOutItems(Engine& e, const std::vector<std::string>& texts) {
    const TextWindow& w = e.text.window;
    std::vector<ShownItem> out;
    // A line that already holds text is left alone, so the first item goes on the next line.
    int line = w.line + (w.column > 0 ? 1 : 0);
    for (const std::string& text : texts) {
        const CellPos p = cellPosition(w, 0, line++);
        // At least one cell wide, so an empty text still gets a clickable area.
        const int cells = std::max(1, textCells(text));
        Rect r{p.x, p.y, w.pitchX * cells, w.pitchY};
        // In vertical writing the cells run down instead of across.
        if (w.vertical) r = Rect{p.x, p.y, w.pitchX, w.pitchY * cells};
        out.push_back({text, r});
    }
    return out;
}

int pickItem(Engine& e, const std::vector<ShownItem>& items, const PickColours& colours) {
    InputFlags& in = e.shell.input;
    SelectionOverlay overlay(e, items, colours);
    overlay.open();
    offerTargets(e, items);
    // Clicks and wheel movement from before the selection must not choose or scroll anything.
    discardPendingClicks(e);
    in.leftClick = in.rightClick = false;
    in.wheelDelta = 0;
    e.platform.mousePosition(in.mouseX, in.mouseY);
    uint32_t lastKeyStep = 0;
    int chosen = -1;
    while (chosen < 0 && !waitAborted(e)) {
        inputWaitStep(e, true);
        stepByKeys(e, items, overlay.hovered(), lastKeyStep);
        overlay.hover(itemAt(items, in.mouseX, in.mouseY));
        if (in.leftClick) {
            in.leftClick = false;
            // A click outside every item leaves chosen at -1, so the loop keeps waiting.
            chosen = itemAt(items, in.mouseX, in.mouseY);
        } else if (in.wheelDelta > 0) {
            in.wheelDelta = 0;
            overlay.close();
            e.text.handlers->openLookback(e);
            overlay.open();
        } else if (in.rightClick || e.platform.keyDown(key::Escape)) {
            while (e.platform.keyDown(key::Escape) && !waitAborted(e)) pumpMessage(e);
            in.rightClick = false;
            overlay.close();
            e.platform.setClickTargets({});
            // A right-click routine takes the script elsewhere: the selection is over.
            const bool subroutine = e.text.waits.rightClickMode == RightClickMode::Subroutine &&
                                    e.text.menu.rightClickEnabled;
            rightClickAtWait(e, 2);
            if (subroutine || waitAborted(e)) break;
            overlay.open();
            offerTargets(e, items);
        }
        waitTick(e);
    }
    e.platform.setClickTargets({});
    overlay.close();
    // The click sound plays only for a real choice, never on an abort or a right-click exit.
    if (chosen >= 0) playChoiceSound(e, e.text.choices.selectClickVoice);
    return chosen;
}

}  // namespace vm

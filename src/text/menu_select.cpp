#include "text/menu_select.h"

#include <algorithm>

#include "engine.h"
#include "graphics/draw.h"
#include "graphics/mul_table.h"
#include "graphics/frame.h"
#include "shell/shell.h"
#include "text/text_sprite.h"
#include "text/waits.h"

namespace vm {

namespace {

enum class Look { On, Off, Unusable, Plain };

// One text placed on the menu screen: its picture holds one cell per look.
struct PlacedLine {
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
    bool choosable = false;
    Look look = Look::Off;
    Surface picture;
};

int textColumns(const std::string& sjis) { return static_cast<int>((sjis.size() + 1) / 2); }

int lookCell(Look look) { return static_cast<int>(look); }

void renderLine(Engine& e, PlacedLine& line, uint32_t plainColour) {
    const MenuLook& m = e.text.menu.look;
    SpriteText t;
    t.text = line.text;
    t.font = GlyphFont{e.text.window.fontFace, m.fontWidth, m.fontHeight, m.bold != 0, false};
    t.columns = std::max(textColumns(line.text), 1);
    t.lines = 1;
    t.pitchX = m.pitchX();
    t.pitchY = m.pitchY();
    t.shadow = m.shadow != 0;
    t.colours = {m.onColour, m.offColour, m.unusableColour, plainColour};
    renderSpriteText(e, t, line.picture);
    line.width = t.columns * t.pitchX;
    line.height = t.pitchY;
}

// The menu over the whole frame: an overlay that gives back what it
// covered, on the screen darkened (or not) under the menu's lines.
class MenuScreen {
public:
    MenuScreen(Engine& e, bool darken) : e_(e) {
        const DibImage& shown = e.frame.picture().image;
        overlay_.open(e.frame, 0, 0, shown.width, shown.height);
        if (darken) darkenPicture();
        under_.image = overlay_.canvas().image;
    }
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    // A line in its current look, over what is under it.
    void draw(PlacedLine& line) {
        Surface& canvas = overlay_.canvas();
        canvas.copyFrom(line.x, line.y, line.picture.drawnCellWidth(), line.picture.image.height, under_, line.x,
                        line.y);
        line.picture.cell = lookCell(line.look);
        drawSurface(line.picture, canvas, nullptr, line.x, line.y, ScreenSize{width(), height()});
    }
    void show() { overlay_.show(); }
    void back(const std::vector<PlacedLine>& lines, uint32_t brightText, uint32_t dimText);
    int width() const { return under_.image.width; }
    int height() const { return under_.image.height; }

private:
    void darkenPicture() {
        DibImage& img = overlay_.canvas().image;
        const uint32_t c = e_.text.menu.look.darken;
        const uint8_t factor[3] = {uint8_t(c & 0xFF), uint8_t(c >> 8 & 0xFF), uint8_t(c >> 16 & 0xFF)};
        for (int y = 0; y < img.height; ++y) {
            uint8_t* p = img.row(y);
            for (int x = 0; x < img.width * 3; ++x) p[x] = mulTable[p[x]][factor[x % 3]];
        }
    }

    Engine& e_;
    FrameOverlay overlay_;
    Surface under_;
};

int luma(uint32_t rgb) { return static_cast<int>(((rgb >> 16 & 0xFF) * 299 + (rgb >> 8 & 0xFF) * 587 + (rgb & 0xFF) * 114) / 1000); }

// How far from the text the backing keeps the brightest channel behind light
// text (the darkest behind dark text): half the way from the dimmest text
// colour to black (or white), so that every line, unusable ones too, stays
// readable on any scene.
int backingLimit(int dimmestLuma) { return std::clamp(dimmestLuma / 2, 24, 96); }

// Scales every channel of a box towards black (or white, by `towardsWhite`)
// by factor / 255.
void scaleBox(DibImage& img, const ClipRect& box, int factor, bool towardsWhite) {
    for (int y = box.top; y <= box.bottom; ++y) {
        uint8_t* p = img.row(y) + box.left * 3;
        for (int x = 0; x < (box.right - box.left + 1) * 3; ++x)
            p[x] = towardsWhite ? 255 - mulTable[255 - p[x]][factor] : mulTable[p[x]][factor];
    }
}

// A box round the lines, darkened behind light text (lightened behind dark
// text) just as far as needed: a dark scene is left as it is.
void MenuScreen::back(const std::vector<PlacedLine>& lines, uint32_t brightText, uint32_t dimText) {
    const MenuLook& m = e_.text.menu.look;
    ClipRect box{width(), height(), -1, -1};
    for (const PlacedLine& l : lines) {
        box.left = std::min(box.left, l.x - m.pitchX() / 2);
        box.top = std::min(box.top, l.y - m.pitchY() / 4);
        box.right = std::max(box.right, l.x + l.width + m.pitchX() / 2);
        box.bottom = std::max(box.bottom, l.y + l.height + m.pitchY() / 4);
    }
    box = ClipRect{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width() - 1),
                   std::min(box.bottom, height() - 1)};
    if (box.right < box.left || box.bottom < box.top) return;
    const bool light = luma(brightText) >= 128;
    const int limit = backingLimit(light ? luma(dimText) : 255 - luma(dimText));
    int extreme = 0;  // the brightest channel (light text) or 255 - the darkest
    for (int y = box.top; y <= box.bottom; ++y) {
        const uint8_t* p = under_.image.row(y) + box.left * 3;
        for (int x = 0; x < (box.right - box.left + 1) * 3; ++x) extreme = std::max(extreme, light ? p[x] : 255 - p[x]);
    }
    if (extreme <= limit) return;
    const int factor = limit * 255 / extreme;
    scaleBox(under_.image, box, factor, !light);
    scaleBox(overlay_.canvas().image, box, factor, !light);
}

void playMenuSound(Engine& e, MenuSound which) {
    const std::string& file = e.text.menu.sounds[static_cast<size_t>(which)];
    if (!file.empty()) e.sound.output->play(e, 1, file);
}

int lineAt(const std::vector<PlacedLine>& lines, int x, int y) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const PlacedLine& l = lines[i];
        if (l.choosable && x >= l.x && x < l.x + l.width && y >= l.y && y < l.y + l.height) return static_cast<int>(i);
    }
    return -1;
}

// Scripted input picks item N (from 1) of the menu by clicking it: the
// items are the lines from `firstItem` on, whether or not they can be chosen.
void offerTargets(Engine& e, const std::vector<PlacedLine>& lines, size_t firstItem) {
    ClickTargets t;
    for (size_t i = firstItem; i < lines.size(); ++i)
        t.items.push_back(Rect{lines[i].x, lines[i].y, lines[i].width, lines[i].height});
    e.platform.setClickTargets(t);
}

void relook(MenuScreen& screen, std::vector<PlacedLine>& lines, int index, Look look) {
    if (index < 0) return;
    PlacedLine& line = lines[static_cast<size_t>(index)];
    line.look = look;
    screen.draw(line);
}

void transcriptMenu(Engine& e, const std::vector<PlacedLine>& lines) {
    std::string text;
    for (const PlacedLine& l : lines) text += (text.empty() ? "" : " | ") + l.text;
    e.transcript("menu: ", text);
}

// Shows the lines and waits: the index of the chosen line, or a kMenu value.
int waitForChoice(Engine& e, MenuScreen& screen, std::vector<PlacedLine>& lines, size_t firstItem,
                  MenuSound chosenSound) {
    for (PlacedLine& l : lines) screen.draw(l);
    screen.show();
    transcriptMenu(e, lines);
    playMenuSound(e, MenuSound::Open);
    InputFlags& in = e.shell.input;
    discardPendingClicks(e);
    in.leftClick = in.rightClick = false;
    offerTargets(e, lines, firstItem);
    int hover = -1;
    while (true) {
        if (waitAborted(e)) {
            e.platform.setClickTargets({});
            return kMenuAborted;
        }
        inputWaitStep(e);
        const int over = lineAt(lines, in.mouseX, in.mouseY);
        if (over != hover) {
            relook(screen, lines, hover, Look::Off);
            relook(screen, lines, over, Look::On);
            if (over >= 0) playMenuSound(e, MenuSound::Hover);
            screen.show();
            hover = over;
        }
        if (in.leftClick && hover >= 0) break;
        in.leftClick = false;
        if (in.rightClick || e.platform.keyDown(key::Escape)) {
            while (e.platform.keyDown(key::Escape)) pumpMessage(e);
            in.rightClick = false;
            e.platform.setClickTargets({});
            playMenuSound(e, MenuSound::Cancel);
            return kMenuCancelled;
        }
        waitTick(e);
    }
    in.leftClick = false;
    e.platform.setClickTargets({});
    playMenuSound(e, chosenSound);
    return hover;
}

}  // namespace

int chooseFromMenu(Engine& e, const std::string& title, const std::vector<MenuLine>& items) {
    MenuScreen screen(e, true);
    const MenuLook& m = e.text.menu.look;
    std::vector<PlacedLine> lines;
    if (!title.empty()) lines.push_back({title, 0, 0, 0, 0, false, Look::Off, {}});
    const size_t firstItem = lines.size();
    for (const MenuLine& item : items)
        lines.push_back({item.text, 0, 0, 0, 0, item.usable, item.usable ? Look::Off : Look::Unusable, {}});
    int y = (screen.height() - static_cast<int>(lines.size()) * m.pitchY()) / 2;
    for (PlacedLine& l : lines) {
        renderLine(e, l, m.offColour);
        l.x = (screen.width() - l.width) / 2;
        l.y = y;
        y += m.pitchY();
    }
    const bool anyUnusable = std::any_of(items.begin(), items.end(), [](const MenuLine& l) { return !l.usable; });
    screen.back(lines, m.onColour, anyUnusable ? m.unusableColour : m.offColour);
    const int chosen = waitForChoice(e, screen, lines, firstItem, MenuSound::Click);
    return chosen < 0 ? chosen : chosen - static_cast<int>(firstItem);
}

int askYesNo(Engine& e, const std::string& question) {
    MenuScreen screen(e, false);
    const MenuLook& m = e.text.menu.look;
    const TextWindow& w = e.text.window;
    const uint32_t textColour = static_cast<uint32_t>(w.textRed << 16 | w.textGreen << 8 | w.textBlue);
    std::vector<PlacedLine> lines = {{question, 0, 0, 0, 0, false, Look::Plain, {}},
                                     {sj("はい"), 0, 0, 0, 0, true, Look::Off, {}},
                                     {sj("いいえ"), 0, 0, 0, 0, true, Look::Off, {}}};
    for (PlacedLine& l : lines) renderLine(e, l, textColour);
    const int centreX = screen.width() / 2, centreY = screen.height() / 2;
    lines[0].x = centreX - lines[0].width / 2;
    lines[0].y = centreY - m.pitchY();
    lines[1].x = centreX - 4 * m.pitchX();
    lines[2].x = centreX + 2 * m.pitchX();
    lines[1].y = lines[2].y = centreY + m.pitchY();
    screen.back(lines, m.onColour, m.offColour);
    // Yes and no each have their own sound; the chosen one plays below.
    const int chosen = waitForChoice(e, screen, lines, 1, MenuSound::Yes);
    if (chosen == 2) playMenuSound(e, MenuSound::No);
    return chosen == 1 ? 1 : chosen == 2 ? 0 : -1;
}

}  // namespace vm

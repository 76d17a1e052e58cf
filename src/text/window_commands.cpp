// Commands of the text window: geometry, fonts, speed, colours, shadow,
// ruby, writing direction and visibility.
#include "engine.h"
#include "interp/command_args.h"
#include "platform/common/sjis_literal.h"
#include "graphics/scene.h"
#include "text/font_sheet.h"
#include "text/text_layer.h"
#include "text/text_sprite.h"
#include "text/window_picture.h"

namespace vm {

namespace {

TextWindow& win(Engine& e) { return e.text.window; }

// The face names are kept to the 255 bytes of their field.
std::string faceName(std::string s) {
    // Names are cut by bytes: 300 bytes become the first 255.
    if (s.size() > 255) s.resize(255);
    return s;
}

// A "#rrggbb" literal; anything else is the colour syntax error.
uint32_t readColourLiteral(Engine& e) {
    if (e.reader.skipBlanks() != '#')
        e.scriptError(sj("構文エラー"),
                      sj("カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"));
    return e.reader.colour();
}

void endLogPage(Engine& e) { e.text.log.endPage(); }

void setWindowChips(Engine& e, bool visible) {
    // The chips are the sprite numbers collected by `windowchip`.
    for (int n : win(e).windowChips) setSpriteVisible(e, n, visible);
}

// `textoff`: the chips go, then the window, whatever `erasetextwindow` says.
void hideWindowAndChips(Engine& e) {
    // eraseMode is forced to 1 only for this call, so `textoff` hides the window even under
    // `erasetextwindow 0`. The saved mode is put back afterwards.
    setWindowChips(e, false);
    TextWindow& w = win(e);
    const int32_t mode = w.eraseMode;
    w.eraseMode = 1;
    eraseWindow(e);
    w.eraseMode = mode;
}

void presentWholeScreen(Engine& e) { e.frame.showFrom(e.gfx.displaySurface, wholeScreen(e)); }

struct WindowSettings {
    // spacingX and spacingY are the gaps read from the script; the pitch is derived from them when
    // the settings are applied.
    int32_t textLeft, textTop, columns, lines, fontWidth, fontHeight, spacingX, spacingY, speed, bold, shadow;
    bool picture = false;
    uint32_t colour = 0;
    std::string tag;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

WindowSettings readWindowSettings(Engine& e) {
    WindowSettings s{};
    s.textLeft = e.reader.intExpr();
    // Eleven integers come first. After a comma follows either a '#rrggbb' literal with all four
    // edges, or a picture tag with only the top-left corner.
    for (int32_t* v : {&s.textTop, &s.columns, &s.lines, &s.fontWidth, &s.fontHeight, &s.spacingX, &s.spacingY,
                       &s.speed, &s.bold, &s.shadow})
        *v = nextInt(e);
    e.reader.expectComma();
    if (e.reader.skipBlanks() == '#') {
        s.colour = readColourLiteral(e);
        s.left = nextInt(e);
        s.top = nextInt(e);
        s.right = nextInt(e);
        s.bottom = nextInt(e);
    } else {
        s.picture = true;
        s.tag = e.reader.strExpr();
        s.left = nextInt(e);
        s.top = nextInt(e);
    }
    return s;
}

void applyWindowSettings(Engine& e, const WindowSettings& s) {
    TextWindow& w = win(e);
    w.textLeft = s.textLeft;
    w.textTop = s.textTop;
    w.columns = s.columns;
    w.lines = s.lines;
    w.fontWidth = s.fontWidth;
    w.fontHeight = s.fontHeight;
    // The pitch is the font size plus the spacing: font 26 with spacing 0,2 gives pitch 26,28, as
    // in the defaults.
    w.pitchX = s.fontWidth + s.spacingX;
    w.pitchY = s.fontHeight + s.spacingY;
    w.textSpeed = s.speed;
    w.bold = s.bold;
    w.shadow = s.shadow;
    w.windowLeft = s.left;
    w.windowTop = s.top;
    if (s.picture) {
        w.windowColor = -1;
        loadWindowPicture(e, s.tag);
        // The picture's drawn cell width and its height give the inclusive right and bottom edges:
        // left 10 with a 600-pixel cell gives right 609.
        w.windowRight = s.left + w.windowImage.drawnCellWidth() - 1;
        w.windowBottom = s.top + w.windowImage.image.height - 1;
    } else {
        w.windowColor = static_cast<int32_t>(s.colour);
        // A colour ground drops any loaded picture.
        w.windowImage.reset();
        w.windowRight = s.right;
        w.windowBottom = s.bottom;
    }
}

void setWindow(Engine& e, bool clearLog) {
    const WindowSettings s = readWindowSettings(e);
    // The column and line check comes before anything is changed.
    if (s.columns < 0 || s.lines < 0) e.scriptError(sj("エラー"), sj("setwindowの縦横文字数指定が間違っています。"));
    // Order of steps: hide the window and chips, close the log page, clear the page, apply the
    // settings, then show the whole screen without the window effect.
    hideWindowAndChips(e);
    endLogPage(e);
    clearPage(e);
    if (clearLog) e.text.log.clear();
    applyWindowSettings(e, s);
    presentWholeScreen(e);
}

// setwindow also clears the lookback log; setwindow3 keeps it.
static void cmd_setwindow(Engine& e) { setWindow(e, true); }
static void cmd_setwindow3(Engine& e) { setWindow(e, false); }

static void cmd_setwindow2(Engine& e) {
    TextWindow& w = win(e);
    // Only the ground changes here: a colour literal or a picture tag. Text settings and the
    // rectangle stay as they were.
    if (e.reader.skipBlanks() == '#') {
        w.windowColor = static_cast<int32_t>(readColourLiteral(e));
        w.windowImage.reset();
    } else {
        const std::string tag = e.reader.strExpr();
        w.windowColor = -1;
        loadWindowPicture(e, tag);
    }
    // The rectangle is not changed, so one recomposition replaces the ground.
    w.windowWanted = 1;
    showArea(e, windowRect(e, 2), false);
    w.windowDrawn = 1;
}

static void cmd_windowback(Engine& e) { win(e).windowBehind = 1; }
static void cmd_windowchip(Engine& e) { win(e).windowChips.push_back(e.reader.intExpr()); }

// The face takes effect from the next page clear, through pendingFontFace.
static void cmd_font(Engine& e) { win(e).pendingFontFace = faceName(e.reader.strExpr()); }
static void cmd_defaultfont(Engine& e) { win(e).defaultFontFace = faceName(e.reader.strExpr()); }

static void cmd_spfont(Engine& e) {
    TextWindow& w = win(e);
    TextWindow::SpriteFont& f = w.spriteFont;
    const unsigned char c = e.reader.skipBlanks();
    // An argument starting with 'c' or 'C' must be `clear`. That resets spriteFont to inactive, so
    // text sprites go back to the window's face.
    if (c == 'c' || c == 'C') {
        if (e.reader.identifier() != "clear") e.scriptError(sj("エラー"), sj("spfontの引数は、文字列もしくはclearです。"));
        f = TextWindow::SpriteFont{};
        return;
    }
    f.active = true;
    f.face = faceName(e.reader.strExpr());
    // With a face alone, the sizes, pitch, bold and shadow are copied from the window as they are
    // now; later window changes do not follow.
    if (!e.reader.commaFollows()) {
        f.fontWidth = w.fontWidth;
        f.fontHeight = w.fontHeight;
        f.pitchX = w.pitchX;
        f.pitchY = w.pitchY;
        f.bold = w.bold;
        f.shadow = w.shadow;
        return;
    }
    f.fontWidth = nextInt(e);
    f.fontHeight = nextInt(e);
    // As in setwindow, the pitch is the size plus the spacing read next.
    f.pitchX = f.fontWidth + nextInt(e);
    f.pitchY = f.fontHeight + nextInt(e);
    f.bold = nextInt(e);
    f.shadow = nextInt(e);
}

static void cmd_shadedistance(Engine& e) {
    TextWindow& w = win(e);
    w.shadowDx = e.reader.intExpr();
    w.shadowDy = nextInt(e);
    // The mode is set to 1 whenever offsets are given.
    w.shadowOffsetMode = 1;
}

static void cmd_mojitype(Engine& e) { win(e).mojiType = e.reader.intExpr(); }

static void cmd_tateyoko(Engine& e) {
    TextWindow& w = win(e);
    w.pendingVertical = e.reader.intExpr();
    // Applies at once only with the cursor at the top-left cell; otherwise it applies from the
    // next page clear.
    if (w.column == 0 && w.line == 0) w.vertical = w.pendingVertical;
}

static void cmd_texton(Engine& e) {
    setWindowChips(e, true);
    win(e).windowWanted = 1;
    // Shows the chips, then recomposes the window widened by one pixel, with the window effect and
    // without testing windowDrawn.
    showArea(e, windowRect(e, 1), true);
}

static void cmd_textoff(Engine& e) { hideWindowAndChips(e); }

void setTextHidden(Engine& e, int32_t hidden) {
    win(e).textHidden = hidden;
    // The window area is recomposed at once, without the effect.
    showArea(e, windowRect(e, 1), false);
}
static void cmd_texthide(Engine& e) { setTextHidden(e, 1); }
static void cmd_textshow(Engine& e) { setTextHidden(e, 0); }

static void cmd_erasetextwindow(Engine& e) {
    TextWindow& w = win(e);
    const int32_t mode = e.reader.intExpr();
    // Mode 2 is stored as eraseMode 1 with keepWindowOnStanding 1; modes 0 and 1 are stored as
    // given with the keep flag cleared.
    w.eraseMode = mode == 2 ? 1 : mode;
    w.keepWindowOnStanding = mode == 2 ? 1 : 0;
}

static void cmd_linkcolor(Engine& e) {
    TextWindow& w = win(e);
    // Both colours must be '#' literals; each one has its own error text.
    if (e.reader.skipBlanks() != '#')
        e.scriptError(sj("エラー"), sj("linkcolor命令の第一引数はリンク部分の#カラー指定です。"));
    w.linkColor = e.reader.colour();
    e.reader.expectComma();
    if (e.reader.skipBlanks() != '#')
        e.scriptError(sj("エラー"), sj("linkcolor命令の第ニ引数はアクティブ時の#カラー指定です。"));
    w.activeLinkColor = e.reader.colour();
}

static void cmd_textspeed(Engine& e) { win(e).textSpeed = e.reader.intExpr(); }

static void cmd_textspeeddefault(Engine& e) {
    TextWindow& w = win(e);
    // With the text-speed menu item, the speed is speedTable[0], the slow entry. Without it the
    // speed is -1, which selects speedTable[speedMode].
    w.textSpeed = w.menuHasTextSpeed ? w.speedTable[0] : -1;
}

static void cmd_defaultspeed(Engine& e) {
    TextWindow& w = win(e);
    w.speedTable[0] = e.reader.intExpr();
    w.speedTable[1] = nextInt(e);
    w.speedTable[2] = nextInt(e);
}

static void cmd_settextspeed(Engine& e) {
    TextWindow& w = win(e);
    w.speedDialog[0] = e.reader.intExpr();
    w.speedDialog[1] = nextInt(e);
}

bool atStatementEnd(Engine& e) {
    const unsigned char c = e.reader.skipBlanks();
    // A statement ends at NUL, a line break, ':' or ';'.
    return c == 0 || c == '\n' || c == '\r' || c == ':' || c == ';';
}

static void cmd_rubyon(Engine& e) {
    TextWindow& w = win(e);
    w.rubyOn = 1;
    // Each rubyon resets the ruby face. Without arguments both sizes become -1, half the text
    // font. A third argument after a comma sets a face.
    w.rubyFace.clear();
    if (atStatementEnd(e)) {
        w.rubyWidth = w.rubyHeight = -1;
        return;
    }
    w.rubyWidth = e.reader.intExpr();
    w.rubyHeight = nextInt(e);
    if (e.reader.accept(',')) w.rubyFace = faceName(e.reader.strExpr());
}

static void cmd_rubyoff(Engine& e) { win(e).rubyOn = 0; }
static void cmd_textcommit(Engine& e) { endLogPage(e); }

static void cmd_textmode(Engine& e) {
    const int32_t mode = e.reader.intExpr();
    // A drawn window is erased, as far as eraseMode allows, before the mode changes.
    if (win(e).windowDrawn) eraseWindow(e);
    win(e).textMode = mode;
}

static void cmd_setcolor(Engine& e) {
    const int32_t n = e.reader.intExpr();
    // The number is checked against 0–255 before it indexes the palette.
    if (n < 0 || n > 255) e.scriptError(sj("エラー"), sj("setcolorの番号は0-255です"));
    e.reader.expectComma();
    win(e).colorPalette[static_cast<size_t>(n)] = readColourLiteral(e);
}

static void cmd_indent(Engine& e) { win(e).indent = e.reader.intExpr(); }

static void cmd_locate(Engine& e) {
    TextWindow& w = win(e);
    w.column = e.reader.intExpr();
    w.line = nextInt(e);
}

static void cmd_textclear(Engine& e) {
    endLogPage(e);
    clearPage(e);
    TextWindow& w = win(e);
    // The redraw happens only when the window was drawn, so a hidden window stays hidden after the
    // clear.
    if (!w.windowDrawn) return;
    showArea(e, windowRect(e, 2), false);
    w.windowDrawn = 1;
    w.windowWanted = 1;
}

void textSprite(Engine& e, bool visible) {
    const int32_t n = e.reader.intExpr();
    e.reader.expectComma();
    SpriteText t;
    t.text = e.reader.strExpr();
    const int32_t x = nextInt(e), y = nextInt(e);
    t.columns = nextInt(e);
    t.lines = nextInt(e);
    t.font.width = nextInt(e);
    t.font.height = nextInt(e);
    t.pitchX = t.font.width + nextInt(e);
    t.pitchY = t.font.height + nextInt(e);
    t.font.bold = nextInt(e) != 0;
    t.shadow = nextInt(e) != 0;
    while (e.reader.accept(',') || e.reader.skipBlanks() == '#') t.colours.push_back(readColourLiteral(e));
    const TextWindow& w = win(e);
    // The face comes from spfont when it is active, else from the window's face on this page.
    t.font.face = w.spriteFont.active ? w.spriteFont.face : w.fontFace;
    storeTextSprite(e, n, t, x, y, visible);
}

static void cmd_strsp(Engine& e) { textSprite(e, true); }
static void cmd_strsph(Engine& e) { textSprite(e, false); }

static void cmd_font2bmp(Engine& e) {
    const std::string face = e.reader.strExpr();
    const int32_t w = nextInt(e), h = nextInt(e);
    // Hands the face and cell size to writeFontSheet().
    writeFontSheet(e, face, w, h);
}

// Maps each command name to its handler; `font` and `setfont` share one handler. Entries without a
// phase use the CommandSpec default.
const CommandSpec kCommands[] = {
    {"setwindow", cmd_setwindow},
    {"setwindow2", cmd_setwindow2},
    {"setwindow3", cmd_setwindow3},
    {"windowback", cmd_windowback, Phase::DefineOnly},
    {"windowchip", cmd_windowchip, Phase::DefineOnly},
    {"font", cmd_font},
    {"setfont", cmd_font},
    {"defaultfont", cmd_defaultfont, Phase::DefineOnly},
    {"spfont", cmd_spfont},
    {"shadedistance", cmd_shadedistance},
    {"mojitype", cmd_mojitype},
    {"tateyoko", cmd_tateyoko},
    {"texton", cmd_texton},
    {"textoff", cmd_textoff},
    {"texthide", cmd_texthide},
    {"textshow", cmd_textshow},
    {"erasetextwindow", cmd_erasetextwindow},
    {"linkcolor", cmd_linkcolor},
    {"textspeed", cmd_textspeed},
    {"textspeeddefault", cmd_textspeeddefault},
    {"defaultspeed", cmd_defaultspeed, Phase::DefineOnly},
    {"settextspeed", cmd_settextspeed, Phase::DefineOnly},
    {"rubyon", cmd_rubyon},
    {"rubyoff", cmd_rubyoff},
    {"textcommit", cmd_textcommit},
    {"textmode", cmd_textmode},
    {"setcolor", cmd_setcolor},
    {"indent", cmd_indent},
    {"locate", cmd_locate},
    {"textclear", cmd_textclear},
    {"strsp", cmd_strsp},
    {"strsph", cmd_strsph},
    {"font2bmp", cmd_font2bmp},
};

}  // namespace

// Returns the whole table as a span.
std::span<const CommandSpec> textCommands() { return kCommands; }

}  // namespace vm

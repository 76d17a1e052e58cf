/*
 * Types script text into the text window, one segment per displayText call, through a LineTyper
 * that walks the bytes. step() dispatches on control characters: waits, speed, colours, ruby,
 * links, variable assignments. All other bytes are drawn as two-byte characters that advance the
 * column and line of the shared TextWindow. Character drawing logs to the backlog, applies the
 * per-character delay, wraps by the kinsoku rules and inserts clickstr waits. A line or page wait
 * either blocks for a click or hands over to the textgosub routine. Finishing a page marks a save
 * point, which takePendingSavePoint takes later.
 */
#include "text/text_display.h"

#include <algorithm>

#include "engine.h"
#include "interp/main_loop.h"
#include "platform/common/ascii.h"
#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "text/cursor.h"
#include "text/kinsoku.h"
#include "text/modes.h"
#include "text/save_load.h"
#include "text/text_window.h"
#include "text/waits.h"

namespace vm {

namespace {

// Link text grows only in whole two-byte pairs, so it holds at most 254 bytes.
constexpr size_t kMaxLinkText = 255;

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A textSpeed of -1 means "use the table". speedMode picks the entry, clamped to 0 to 2; otherwise
// textSpeed is the delay in milliseconds.
int speedInForce(const TextWindow& w) {
    if (w.textSpeed != -1) return w.textSpeed;
    return w.speedTable[std::clamp(w.speedMode, 0, 2)];
}

// Copies the given area from the display surface to the frame.
void presentClip(Engine& e, const ClipRect& r) { e.frame.showFrom(e.gfx.displaySurface, r); }

void presentWindow(Engine& e) { presentClip(e, windowRect(e)); }

// Splits 0xRRGGBB into the three window channels; textColour packs them back.
void setTextColour(TextWindow& w, uint32_t rgb) {
    w.textRed = static_cast<int32_t>(rgb >> 16 & 0xFF);
    w.textGreen = static_cast<int32_t>(rgb >> 8 & 0xFF);
    w.textBlue = static_cast<int32_t>(rgb & 0xFF);
}

uint32_t textColour(const TextWindow& w) {
    return static_cast<uint32_t>(w.textRed) << 16 | static_cast<uint32_t>(w.textGreen) << 8 |
           static_cast<uint32_t>(w.textBlue);
}

[[noreturn]] void pageFullError(Engine& e) { e.scriptError(sj("エラー"), sj("文字が枠をはみ出してしまいました。")); }

// Lines a page holds before the inserted or appended wait becomes a page wait.
bool pageWaitDue(const Engine& e) {
    const TextWindow& w = e.text.window;
    return !(w.line < w.lines - e.text.display.clickLines);
}

// Types one text segment: the walk over its bytes with the state of one call.
class LineTyper {
public:
    // Keeps references only, so the engine and `text` must outlive the typer.
    LineTyper(Engine& e, const std::string& text)
        : e_(e), w_(e.text.window), d_(e.text.display), text_(text) {}

    void run();

private:
    // Reads past the end as 0, so every lookahead stops at a virtual NUL.
    unsigned char at(size_t k) const { return k < text_.size() ? static_cast<unsigned char>(text_[k]) : 0; }
    bool step();
    int readNumber(size_t& k) const;

    void bang();
    void colourLiteral();
    void paletteColour();
    void rubyStart();
    void rubyBaseEnd();
    void rubyEnd();
    void drawRuby();
    void linkStart();
    void linkEnd();
    void underscore();
    void assignments();
    bool character();
    void characterDelay(uint32_t t0);
    void wrapLine();
    bool clickCharWait(unsigned char c1, unsigned char c2, const LookAhead& ahead);
    bool lineWait();
    void clickWaitHere(ClickKind kind);
    bool pageWait();
    void callTextHook(int kind);
    // Moves the pen to the pixel of the window's current column and line.
    void moveToCell() {
        CellPos p = cellPosition(w_, w_.column, w_.line);
        x_ = p.x;
        y_ = p.y;
    }

    Engine& e_;
    TextWindow& w_;
    TextEngineState& d_;
    const std::string& text_;
    // `i_` is the read index into text_, and `x_`/`y_` are where the next glyph goes.
    size_t i_ = 0;
    int x_ = 0, y_ = 0;
    GlyphFont font_;
    // `instant_` is set at speed 0: nothing is shown per glyph, and the window is presented at
    // waits and at the end.
    bool instant_ = false;
    // Set when a click ends a character delay; from then on this call draws with no further
    // delays.
    bool clickedThrough_ = false;
    // Set by a page wait so the end of the segment adds no line feed on the fresh page.
    bool pageJustCleared_ = false;
    // Set by '_' and cleared after the next character, so only that one character skips the
    // clickstr check.
    bool noClickCheck_ = false;
    bool drewAny_ = false;

    // The open ruby group: start pen position, base length in bytes, the extra width by which the
    // ruby is wider than the base, the width it spreads over, and its text.
    struct Ruby {
        bool open = false;
        int startX = 0, startY = 0;
        int baseBytes = 0;
        int extra = 0;
        int span = 0;
        std::string text;
    } ruby_;

    // The link being typed and the text colour to restore at its '>'.
    bool inLink_ = false;
    TextLink link_;
    uint32_t colourBeforeLink_ = 0;
};

// Takes the pending direction only at the top of a page, so one page never mixes directions. It
// counts the two-byte characters for the wait state before typing, then steps until the segment
// ends. At speed 0 the window is presented once at the end, and only if something was drawn.
void LineTyper::run() {
    if (w_.column == 0 && w_.line == 0) w_.vertical = w_.pendingVertical;
    moveToCell();
    if (!w_.windowDrawn) showTextWindow(e_);
    font_ = textFont(w_);
    prepareGlyphFont(e_, font_);
    instant_ = speedInForce(w_) == 0;
    int chars = 0;
    for (size_t k = 0; k < text_.size(); ++k)
        if (isSjisLead(at(k))) ++chars, ++k;
    e_.text.waits.lineChars = chars;
    while (step()) {
    }
    if (instant_ && drewAny_) presentWindow(e_);
}

// Handles the construct at the read index; false when the line is over.
bool LineTyper::step() {
    // Returning false ends this segment. '\0' adds a line feed unless the line is empty or a page
    // was just cleared.
    switch (at(i_)) {
    case '\0':
        if (!pageJustCleared_ && w_.column != 0) newTextLine(e_);
        return false;
    case '\t':
    case ' ': ++i_; return true;
    case '!': bang(); return !waitAborted(e_);
    case '#': colourLiteral(); return true;
    case '&': paletteColour(); return true;
    case '(': rubyStart(); return true;
    case '/':
        if (ruby_.open) {
            rubyBaseEnd();
            return true;
        }
        // Outside a ruby group, '/' must be the segment's last byte; it ends the line with no line
        // feed.
        if (at(i_ + 1) != '\0') e_.scriptError(sj("エラー"), sj("表示文中の、/の次は改行文字でなければなりません。"));
        return false;
    case ')': rubyEnd(); return true;
    case '<': linkStart(); return true;
    case '>': linkEnd(); return true;
    case '@':
        ++i_;
        return lineWait();
    case '\\':
        ++i_;
        return pageWait();
    case '_': underscore(); return true;
    case '{': assignments(); return true;
    default: return character();
    }
}

// Reads decimal digits from k, saturating at INT32_MAX. For example, "99999999999" gives
// 2147483647. With no digit it returns 0 and leaves k unchanged.
int LineTyper::readNumber(size_t& k) const {
    int64_t n = 0;
    while (isDigit(at(k))) {
        n = std::min<int64_t>(n * 10 + (at(k) - '0'), INT32_MAX);
        ++k;
    }
    return static_cast<int>(n);
}

// "!w500" or "!d500" waits 500 ms, with the second argument true only for 'd'. "!s20" sets the
// speed to 20, and "!sd" sets the default: the first table entry when the shell's speed menu item
// is on, else -1.
void LineTyper::bang() {
    unsigned char kind = at(i_ + 1);
    size_t k = i_ + 2;
    if ((kind == 'd' || kind == 'w') && isDigit(at(k))) {
        int ms = readNumber(k);
        i_ = k;
        timedWait(e_, static_cast<uint32_t>(ms), kind == 'd');
    } else if (kind == 's' && isDigit(at(k))) {
        w_.textSpeed = readNumber(k);
        i_ = k;
    } else if (kind == 's' && at(k) == 'd') {
        w_.textSpeed = e_.shell.textSpeedMenuItem ? w_.speedTable[0] : -1;
        i_ = k + 1;
    } else {
        ++i_;  // a "!" that starts nothing is dropped alone
    }
}

// Takes exactly six hex digits after '#'; any non-hex byte is a script error. For example,
// "#75fe1b" sets 0x75FE1B, and i_ moves past all 7 bytes.
void LineTyper::colourLiteral() {
    uint32_t rgb = 0;
    for (size_t k = i_ + 1; k <= i_ + 6; ++k) {
        int digit = hexDigit(at(k));
        if (digit < 0)
            e_.scriptError(sj("構文エラー"),
                           sj("カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"));
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    setTextColour(w_, rgb);
    i_ += 7;
}

// "&3" sets the colour to palette entry 3. With no digit only the '&' is consumed.
void LineTyper::paletteColour() {
    size_t k = i_ + 1;
    bool given = isDigit(at(k));
    int n = readNumber(k);
    i_ = k;
    // A number past the palette leaves the colour as it is.
    if (given && n < static_cast<int>(w_.colorPalette.size())) setTextColour(w_, w_.colorPalette[n]);
}

// Logs '(' and looks for "base/ruby)". Without both marks only '(' is consumed, and the rest is
// typed as ordinary text. Widths count two-byte characters. For example, a base of 2 characters at
// font width 24 is 48 pixels and a ruby of 6 at width 12 is 72, so extra is 24. Half of that, 12,
// is moved before the base to centre it under the ruby.
void LineTyper::rubyStart() {
    e_.text.log.append("(");
    size_t slash = i_ + 1;
    while (at(slash) != '\0' && at(slash) != '/' && at(slash) != ')') ++slash;
    size_t close = slash;
    while (at(close) != '\0' && at(close) != ')') ++close;
    ++i_;
    if (at(slash) != '/' || at(close) != ')') return;  // no ruby text: the bytes are shown as they are
    GlyphFont rf = rubyFont(w_);
    int baseBytes = static_cast<int>(slash - i_);
    int rubyBytes = static_cast<int>(close - slash - 1);
    int baseWidth = baseBytes / 2 * (w_.vertical ? w_.fontHeight : w_.fontWidth);
    int rubyWidth = rubyBytes / 2 * (w_.vertical ? rf.height : rf.width);
    ruby_ = Ruby{};
    ruby_.open = true;
    ruby_.startX = x_;
    ruby_.startY = y_;
    ruby_.baseBytes = baseBytes;
    ruby_.extra = std::max(0, rubyWidth - baseWidth);
    (w_.vertical ? y_ : x_) += ruby_.extra / 2;
}

// The span is half of (baseBytes + 1) pitches, plus extra. For example, 4 base bytes at pitch 24
// give 60, plus 24, so 84. i_ is left on ')' so that the next step closes the group.
void LineTyper::rubyBaseEnd() {
    ruby_.span = ((ruby_.baseBytes + 1) * w_.pitchX) / 2 + ruby_.extra;
    size_t close = i_ + 1;
    while (at(close) != '\0' && at(close) != ')') ++close;
    ruby_.text = text_.substr(i_ + 1, close - i_ - 1);
    e_.text.log.append("/");
    e_.text.log.append(ruby_.text);
    i_ = close;
}

// A ')' with no open group is just skipped. The column is advanced by extra / pitch so that
// wrapping counts the wider ruby, and the second half of extra is moved after the base.
void LineTyper::rubyEnd() {
    ++i_;
    if (!ruby_.open) return;
    ruby_.open = false;
    drawRuby();
    w_.column += ruby_.extra / std::max(1, w_.pitchX);  // a zero pitch must not divide
    (w_.vertical ? y_ : x_) += ruby_.extra / 2;
    e_.text.log.append(")");
}

// Horizontal ruby sits rf.height above the base. Each character is 2*span/(bytes+1) apart and
// centred in that step when it is wider than a glyph. For example, span 84 with 12 bytes gives
// 168/13 = 12. Vertical ruby sits beside the column, at least one glyph height apart. Only whole
// pairs are drawn, and the base font is prepared again after.
void LineTyper::drawRuby() {
    GlyphFont rf = rubyFont(w_);
    const int bytes = static_cast<int>(ruby_.text.size());
    if (bytes < 1) return;
    int x = ruby_.startX, y = ruby_.startY, dx = 0, dy = 0;
    if (!w_.vertical) {
        dx = 2 * ruby_.span / (bytes + 1);
        if (dx > rf.width) x += (dx - rf.width) / 2;
        y -= rf.height;
    } else {
        dy = std::max(ruby_.span / std::max(1, bytes / 2) / 2, rf.height);
        if (dy > rf.height) y += (dy - rf.height) / 2;
        x += w_.fontWidth;
    }
    prepareGlyphFont(e_, rf);
    for (int k = 0; k + 1 < bytes; k += 2, x += dx, y += dy) {
        ClipRect r = drawGlyph(e_, rf, static_cast<unsigned char>(ruby_.text[k]),
                               static_cast<unsigned char>(ruby_.text[k + 1]), x, y);
        if (!instant_) presentClip(e_, r);
    }
    prepareGlyphFont(e_, font_);
}

// "<5" gives this link id 5 and the next one 6. A bare '<' takes the next id, or linkBase when
// none is set. The link text gathers only the two-byte characters up to '>'. The link colour
// replaces the text colour until linkEnd.
void LineTyper::linkStart() {
    size_t k = i_ + 1;
    bool given = isDigit(at(k));
    int number = readNumber(k);
    if (!given) number = d_.nextLinkId == TextEngineState::kUnsetLinkId ? d_.linkBase : d_.nextLinkId;
    d_.nextLinkId = given ? number : number + 1;
    i_ = k;
    link_ = TextLink{};
    link_.id = number;
    link_.left = x_;
    link_.top = y_;
    for (size_t t = k; at(t) != '\0' && at(t) != '>'; ++t) {
        if (!isSjisLead(at(t))) continue;
        if (link_.text.size() + 2 <= kMaxLinkText) link_.text.append(text_, t, 2);
        ++t;
    }
    inLink_ = true;
    colourBeforeLink_ = textColour(w_);
    setTextColour(w_, w_.linkColor);
}

// The right edge is one pixel before the pen. If the pen is left of the text area (the line
// wrapped at the link's end), the edge becomes the full line end. Links past kMaxLinks are
// dropped, but the colour is still restored.
void LineTyper::linkEnd() {
    ++i_;
    if (!inLink_) return;
    inLink_ = false;
    link_.right = x_ - 1 < w_.textLeft ? w_.textLeft + w_.pitchX * w_.columns - 1 : x_ - 1;
    if (static_cast<int>(d_.links.size()) < TextEngineState::kMaxLinks) d_.links.push_back(link_);
    setTextColour(w_, colourBeforeLink_);
}

// "_@" and "_\" consume both bytes, so no wait happens. A '_' before anything else stops only the
// next character from starting a clickstr wait.
void LineTyper::underscore() {
    ++i_;
    if (at(i_) == '@' || at(i_) == '\\') {
        ++i_;  // the wait is dropped
    } else {
        noClickCheck_ = true;
    }
}

// Parses "{%3,-12,$4,abc}", which sets int 3 to -12 and string 4 to "abc". Whitespace is allowed
// around entries. A string value ends at ',', '}' or the end, and two-byte characters are copied
// whole so that a trail byte is never taken as a separator. Any other form, or a missing '}',
// raises a script error. i_ ends just past '}'.
void LineTyper::assignments() {
    auto fail = [&]() { e_.scriptError(sj("エラー"), sj("表示文中の{}の指定が間違っています。")); };
    auto skipSpace = [&](size_t& k) {
        while (at(k) == ' ' || at(k) == '\t' || at(k) == '\n') ++k;
    };
    size_t k = i_ + 1;
    while (true) {
        skipSpace(k);
        if (at(k) == '}') break;
        unsigned char sigil = at(k++);
        if ((sigil != '%' && sigil != '$') || !isDigit(at(k))) fail();
        int n = e_.reader.checkedVarNumber(readNumber(k));
        if (at(k++) != ',') fail();
        if (sigil == '%') {
            bool negative = at(k) == '-';
            if (negative) ++k;
            if (!isDigit(at(k))) fail();
            int32_t v = readNumber(k);
            e_.vars.setInt(n, negative ? -v : v);
        } else {
            std::string value;
            while (at(k) != '\0' && at(k) != ',' && at(k) != '}') {
                if (isSjisLead(at(k)) && at(k + 1) != '\0') value += static_cast<char>(at(k++));
                value += static_cast<char>(at(k++));
            }
            e_.vars.setStr(n, std::move(value));
        }
        skipSpace(k);
        if (at(k) == ',') {
            ++k;
        } else if (at(k) != '}') {
            fail();
        }
    }
    i_ = k + 1;
}

bool LineTyper::character() {
    unsigned char c1 = at(i_), c2 = at(i_ + 1);
    checkCellDrawable(e_, x_, y_);
    // A lone last byte ends the line with nothing drawn.
    if (c2 == '\0') return false;  // half a character ends the line where it stands
    const char pair[2] = {static_cast<char>(c1), static_cast<char>(c2)};
    e_.text.log.append(std::string_view(pair, 2));
    const uint32_t t0 = e_.platform.now();
    ClipRect r = drawTextGlyph(e_, c1, c2, x_, y_);
    drewAny_ = true;
    if (!instant_) presentClip(e_, r);
    i_ += 2;
    characterDelay(t0);

    LookAhead ahead = lookAhead(text_, i_);
    if (w_.vertical) {
        y_ += w_.pitchY;
    } else {
        x_ += w_.pitchX;
    }
    ++w_.column;
    // Wraps early when the kinsoku chain after this character would cross the edge. For example,
    // with 20 columns, the column after the 18th character is 18, and a bound of 2 gives 20 ≥ 20,
    // so the line wraps now. Vertical text measures against lines instead.
    int bound = boundChain(ahead, d_.lineStartForbidden, d_.lineEndForbidden);
    if (w_.column + bound >= (w_.vertical ? w_.lines : w_.columns)) wrapLine();
    bool goOn = clickCharWait(c1, c2, ahead);
    pageJustCleared_ = false;
    noClickCheck_ = false;
    return goOn;
}

// Waits until the speed's milliseconds have passed since the glyph started, measured with unsigned
// subtraction so a wrapped clock still counts right. A left click, the skip key or Enter ends the
// delay and makes the rest of this call undelayed. With clickSkipsPage set, it also skips line
// waits to the page end.
void LineTyper::characterDelay(uint32_t t0) {
    if (instant_ || clickedThrough_ || d_.skipToPageEnd) return;
    const int64_t delay = speedInForce(w_);
    InputFlags& in = e_.shell.input;
    while (static_cast<int64_t>(e_.platform.now() - t0) < delay && !skipModeOn(e_) && !waitAborted(e_)) {
        bool handled = pumpMessage(e_);
        bool enter = handled && in.lastEvent == Event::Type::Char && in.lastChar == '\r';
        if (in.leftClick || skipKeyHeld(e_) || enter) {
            if (d_.clickSkipsPage) d_.skipToPageEnd = true;
            clickedThrough_ = true;
            return;
        }
        waitTick(e_);
    }
}

// Logs a wrap mark and moves to the next line; a full page is a script error. The indent advances
// the column and is logged as that many two-byte pairs.
void LineTyper::wrapLine() {
    e_.text.log.append("\\");
    w_.column = 0;
    if (++w_.line >= w_.lines) pageFullError(e_);
    if (w_.indent > 0) {
        w_.column += w_.indent;
        for (int k = 0; k < w_.indent; ++k) e_.text.log.append("\x81\x40");
    }
    moveToCell();
}

// Inserts the wait that follows a character of `clickstr`; false when the
// line ends here (a hook took the wait, or the wait was aborted).
bool LineTyper::clickCharWait(unsigned char c1, unsigned char c2, const LookAhead& ahead) {
    const std::string& chars = d_.clickChars;
    if (noClickCheck_ || ahead.waitFollows || !tableHasChar(chars, c1, c2)) return true;
    if (!ahead.chars.empty() && tableHasChar(chars, ahead.chars[0] >> 8, ahead.chars[0] & 0xFF)) return true;
    if (e_.interp.textHook.on) {
        // The rest of the line is read again when the routine returns.
        size_t rest = text_.size() - std::min(text_.size(), i_);
        // Bytes gathered beyond the script text are not rewound, since the reader never stepped
        // over them.
        rest -= std::min<size_t>(rest, d_.gatheredExtra);
        e_.reader.pos -= static_cast<ScriptPos>(rest);
    }
    // Near the page end the inserted wait becomes a page wait.
    if (pageWaitDue(e_)) return pageWait();
    return lineWait();
}

// A click wait at the read index: a routine entered from it returns to the
// text after the wait.
void LineTyper::clickWaitHere(ClickKind kind) {
    size_t rest = text_.size() - std::min(text_.size(), i_);
    rest -= std::min<size_t>(rest, d_.gatheredExtra);
    d_.resumePos = e_.reader.pos - static_cast<ScriptPos>(rest);
    clickWait(e_, kind);
    d_.resumePos = -1;
}

// No wait while skipping to the page end or with noClickWait set. At speed 0 the window is
// presented first so the text is visible during the wait. With a textgosub hook the routine is
// called and the line ends. In non-text mode the wait is dropped. Returns false when the wait was
// aborted.
bool LineTyper::lineWait() {
    if (d_.skipToPageEnd || e_.text.waits.noClickWait) return true;
    if (instant_) presentWindow(e_);
    if (e_.interp.textHook.on) {
        callTextHook(0);
        return false;
    }
    if (!w_.textMode) return true;
    clickWaitHere(ClickKind::Line);
    prepareGlyphFont(e_, font_);
    return !waitAborted(e_);
}

// Always ends page skipping and takes the pending direction. After the click the page is cleared,
// the pen goes back to the window's current cell, and the font is rebuilt for a possibly new
// direction. pageJustCleared_ stops the segment's end from adding a line feed.
bool LineTyper::pageWait() {
    d_.skipToPageEnd = false;
    w_.vertical = w_.pendingVertical;
    if (!w_.textMode) return true;
    if (instant_) presentWindow(e_);
    if (e_.interp.textHook.on) {
        callTextHook(1);
        return false;
    }
    clickWaitHere(ClickKind::Page);
    if (waitAborted(e_)) return false;
    finishPage(e_);
    moveToCell();
    font_ = textFont(w_);
    prepareGlyphFont(e_, font_);
    pageJustCleared_ = true;
    return true;
}

// Records whether the hook was for a line wait (0) or a page wait (1). For a line wait followed
// directly by a line feed, lineEndsAtNewline is set. A pending save point is dropped before the
// routine is called.
void LineTyper::callTextHook(int kind) {
    InterpState& in = e_.interp;
    in.textHookKind = kind;
    in.textHookEntered = true;
    d_.lineEndsAtNewline = kind == 0 && e_.script.at(e_.reader.pos) == '\n';
    d_.savePointPending = false;
    callSubroutine(e_, in.textHook.label, sj("textgosub処理のせいでスタックが溢れました。"));
}

}  // namespace

// Each call types one segment with a fresh typer; state that lasts across calls lives in the
// window and display state.
void displayText(Engine& e, const std::string& segment) { LineTyper(e, segment).run(); }

void nextCellPixel(Engine& e, int& x, int& y) {
    CellPos p = cellPosition(e.text.window, e.text.window.column, e.text.window.line);
    x = p.x;
    y = p.y;
}

// Logs a line feed and moves to the start of the next line; going past the last line is a script
// error.
void newTextLine(Engine& e) {
    TextWindow& w = e.text.window;
    e.text.log.append("\n");
    w.column = 0;
    if (++w.line >= w.lines) pageFullError(e);
}

// Closes the backlog page and clears the text. It marks a save point for takePendingSavePoint.
// When the window is shown, it redraws the window area and keeps it marked as wanted and drawn.
void finishPage(Engine& e) {
    TextWindow& w = e.text.window;
    e.text.log.endPage();
    clearPage(e);
    e.text.display.savePointPending = true;
    if (!w.windowDrawn) return;
    showArea(e, windowRect(e, 2), false);
    w.windowDrawn = w.windowWanted = 1;
}

void takePendingSavePoint(Engine& e) {
    TextEngineState& d = e.text.display;
    const TextWindow& w = e.text.window;
    // Only at the top of an empty page, outside the define phase, and only once per pending mark.
    if (e.interp.definePhase || !d.savePointPending || w.column != 0 || w.line != 0) return;
    // A save comes back to the start of its line: taken at the line feed
    // that ends a text line, it would show that text again after a load.
    if (e.script.at(e.reader.pos) == '\n') return;
    d.savePointPending = false;
    takeSavePoint(e);
}

// Leaves skip and auto modes and turns off autoclick and the traps. It restarts the cursors, drops
// all links, and starts link ids again from linkBase.
void resetTextEngine(Engine& e) {
    TextEngineState& d = e.text.display;
    WaitState& w = e.text.waits;
    endSkipAndAutoModes(e);
    w.autoclickOn = false;
    w.trap.label.clear();
    w.trap.timerLabel.clear();
    w.trap.timerOn = false;
    restartCursors(e);
    d.skipToPageEnd = false;
    d.links.clear();
    d.nextLinkId = d.linkBase;
}

}  // namespace vm

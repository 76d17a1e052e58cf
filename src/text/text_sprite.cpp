// Text laid into pictures. The characters leave their coverage in a scratch
// map as they do in the window's text layer; each colour cell is then made
// from it as the text would lie over a ground: a colour half (what the text
// adds) and a mask half (how much of the ground stays, 0 opaque, 255 clear).
#include "text/text_sprite.h"

#include <algorithm>

#include "engine.h"
#include "graphics/image_tag.h"
#include "graphics/scene.h"
#include "graphics/mul_table.h"
#include "platform/common/sjis.h"
#include "text/kinsoku.h"
#include "text/text_layer.h"

namespace vm {

namespace {

// Coverage of one picture cell, rows top-down.
struct CoverageMap {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;

    // Starts with no coverage anywhere. The size is multiplied as size_t, so a large width ×
    // height is not first computed in int.
    CoverageMap(int w, int h) : width(w), height(h), bytes(static_cast<size_t>(w) * h, 0) {}
    uint8_t at(int x, int y) const {
        // Reads outside the map count as no coverage, so shifted shadow and outline lookups can
        // run over the edges without their own checks.
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : bytes[static_cast<size_t>(y) * width + x];
    }
    // Stores a character's coverage with its top-left at (x, y), as the text layer does.
    void store(const std::vector<uint8_t>& glyph, int gw, int gh, int x, int y) {
        // Rows and columns outside the map are clipped. Inside it, the glyph's bytes replace what
        // was there instead of adding to it, so where characters overlap, the later one's coverage
        // stays.
        for (int j = 0; j < gh; ++j) {
            if (y + j < 0 || y + j >= height) continue;
            for (int i = 0; i < gw; ++i)
                if (x + i >= 0 && x + i < width)
                    bytes[static_cast<size_t>(y + j) * width + x + i] = glyph[static_cast<size_t>(j) * gw + i];
        }
    }
    // Keeps the larger coverage (outlines drawn several times).
    void merge(const CoverageMap& other, int dx, int dy) {
        // Each pixel keeps the larger of its own value and other's value at (x - dx, y - dy),
        // which is other moved by (dx, dy). Repeated calls build a widened copy of the text.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t& b = bytes[static_cast<size_t>(y) * width + x];
                b = std::max(b, other.at(x - dx, y - dy));
            }
    }
};

// What text leaves over a ground: colour added and the part of ground kept.
struct Ink {
    uint8_t colour[3] = {0, 0, 0};  // B, G, R
    // Black colour with keep 255 is empty ink: nothing is added and the ground shows fully.
    uint8_t keep = 255;

    // Covers the ink with black at coverage a. Colour and keep both scale by 255 - a through
    // mulTable, so a = 255 leaves colour 0 and keep 0, which is opaque black.
    void darken(int a) {
        for (uint8_t& c : colour) c = mulTable[c][255 - a];
        keep = mulTable[keep][255 - a];
    }
    // Lays bgr over the ink at coverage a. The old colour is scaled by 255 - a and the new one by
    // a, then they are summed and capped at 255. Keep shrinks the same way, so a = 255 gives
    // exactly bgr with keep 0.
    void blend(const uint8_t* bgr, int a) {
        for (int k = 0; k < 3; ++k)
            colour[k] = static_cast<uint8_t>(std::min(255, mulTable[colour[k]][255 - a] + mulTable[bgr[k]][a]));
        keep = mulTable[keep][255 - a];
    }
};

struct ShadowRule {
    bool on = false, offset = false;
    int dx = 0, dy = 0;
};

// The offset shadow is used only when a shadow is asked for and the window's shadowOffsetMode is
// nonzero. Any other requested shadow is the plain one-pixel kind.
ShadowRule windowShadow(const Engine& e, bool on) {
    const TextWindow& w = e.text.window;
    return {on, on && w.shadowOffsetMode != 0, w.shadowDx, w.shadowDy};
}

// The ink of a pixel as composition leaves it: offset shadow first, then the
// text; the plain shadow darkens a pixel by the coverage left of it.
Ink inkAt(const CoverageMap& cov, const ShadowRule& s, const uint8_t* bgr, int x, int y) {
    Ink ink;
    // With dx = dy = 2, pixel (5, 5) is darkened by the coverage at (3, 3), so the shadow lies two
    // pixels right of and below the text, and the text is blended over it.
    if (s.offset) ink.darken(cov.at(x - s.dx, y - s.dy));
    else if (s.on) ink.darken(cov.at(x - 1, y));
    ink.blend(bgr, cov.at(x, y));
    return ink;
}

// Each cell takes 2 × cw pixels of every row, colour half first and then mask half, at three bytes
// a pixel. For cell 1 with cw 10, the colour half is pixels 20 to 29 and the mask half is 30 to
// 39.
void writeCell(Surface& out, int cell, const CoverageMap& cov, const ShadowRule& s, uint32_t rgb, const CoverageMap* outline) {
    const uint8_t bgr[3] = {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16)};
    const int cw = cov.width;
    for (int y = 0; y < cov.height; ++y) {
        uint8_t* row = out.image.row(y);
        uint8_t* colourHalf = row + 3 * (2 * cell * cw);
        uint8_t* maskHalf = row + 3 * ((2 * cell + 1) * cw);
        for (int x = 0; x < cw; ++x) {
            Ink ink;
            // The outline is black ink under everything. The text ink is composited over it: its
            // colour is added to the outline colour scaled by the text's keep, and the two keeps
            // are multiplied.
            if (outline) ink.darken(outline->at(x, y));
            const Ink text = inkAt(cov, s, bgr, x, y);
            for (int k = 0; k < 3; ++k)
                ink.colour[k] = static_cast<uint8_t>(std::min(255, mulTable[ink.colour[k]][text.keep] + text.colour[k]));
            ink.keep = mulTable[ink.keep][text.keep];
            std::copy(ink.colour, ink.colour + 3, colourHalf + 3 * x);
            std::fill(maskHalf + 3 * x, maskHalf + 3 * x + 3, ink.keep);
        }
    }
}

void makeCells(Surface& out, int cellWidth, int height, int cells, bool premultiplied, uint32_t now) {
    // Drops any old picture and makes one blank row of cells side by side, each 2 × cellWidth
    // wide. Automatic cell advance is off, so cell 0 stays shown.
    out.reset();
    out.createBlank(2 * cellWidth * cells, height);
    out.mode = TransMode::alpha;
    out.premultiplied = premultiplied;
    out.cellCount = cells;
    out.cell = 0;
    out.cellInterval = Surface::kNoAutoAdvance;
    out.animMode = 3;
    out.animStartTime = now;
}

// Packs the lead byte high and the next byte low, with 0 as the low byte when the lead is the last
// byte. tableHasChar later gets the two halves split back out.
uint16_t charAt(const std::string& s, size_t i) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[i]) << 8 |
                                 (i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0));
}

// How many more characters must join the line so that no forbidden
// character ends it or starts the next (the window's look-ahead rule).
int keptTogether(const Engine& e, const std::string& s, size_t next) {
    const TextEngineState& d = e.text.display;
    std::vector<uint16_t> ahead;
    // Collects only double-byte characters within the next 128 bytes, stopping at a NUL. Single
    // bytes are skipped and not counted.
    for (size_t i = next; i < s.size() && i < next + 128 && s[i] != 0;) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (isSjisLead(c) && i + 1 < s.size()) {
            ahead.push_back(charAt(s, i));
            i += 2;
        } else {
            ++i;
        }
    }
    int k = 0;
    // k grows while the character at k may not end a line or the one after it may not start one,
    // and it stops before the last collected character. For 「あい, with 「 forbidden at a line end, k
    // = 1.
    while (static_cast<size_t>(k) + 1 < ahead.size() &&
           (tableHasChar(d.lineEndForbidden, ahead[k] >> 8, ahead[k] & 0xFF) ||
            tableHasChar(d.lineStartForbidden, ahead[k + 1] >> 8, ahead[k + 1] & 0xFF)))
        ++k;
    return k;
}

// Bytes of the base text and of the reading of a ruby group that starts
// after the "(" at `open`.
struct RubyGroup {
    int baseBytes = 0, rubyBytes = 0;
};

RubyGroup measureRuby(const std::string& s, size_t open) {
    RubyGroup g;
    bool reading = false;
    // The first '/' switches counting from base bytes to reading bytes, and any later slash counts
    // as a reading byte. (漢字/かんじ) gives 4 base and 6 reading bytes. The scan ends at ')', a NUL or
    // the end of the string.
    for (size_t i = open + 1; i < s.size() && s[i] != ')' && s[i] != 0; ++i) {
        if (s[i] == '/' && !reading) reading = true;
        else ++(reading ? g.rubyBytes : g.baseBytes);
    }
    return g;
}

// Text laid out as in the window: cells of the pitch from the top-left,
// wrapping by the line-breaking rules, "\" for a new line, ruby in
// parentheses drawn above its base.
class SpriteLayout {
public:
    SpriteLayout(Engine& e, const SpriteText& t, CoverageMap& cov)
        : e_(e), t_(t), cov_(cov), rubyShift_(e.text.window.rubyOn ? t.pitchY - t.font.height : 0) {
        const TextWindow& w = e.text.window;
        ruby_ = t.font;
        ruby_.face = w.rubyFace.empty() ? t.font.face : w.rubyFace;
        ruby_.width = w.rubyWidth == -1 ? t.font.width / 2 : w.rubyWidth;
        ruby_.height = w.rubyHeight == -1 ? t.font.height / 2 : w.rubyHeight;
        ruby_.bold = true;
    }

    void run() {
        const std::string& s = t_.text;
        // Layout stops at a NUL or once t.lines lines are used, and any text after that is
        // dropped.
        for (size_t i = 0; i < s.size() && line_ < t_.lines && s[i] != 0;) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c == '\n' || c == '\r') {
                ++i;
            } else if (c == '\\') {
                // A '\' right after an automatic wrap adds no second break, so a line filled
                // exactly before a requested break gets no blank line after it.
                if (!justWrapped_) newLine();
                justWrapped_ = false;
                ++i;
            } else if (c == '(' && state_ == Ruby::Outside) {
                openRuby(measureRuby(s, i));
                ++i;
            } else if (c == '/' && state_ == Ruby::Base) {
                // span_ is the width the reading is spread over: half a pitch per base byte, plus
                // half a pitch, plus the overhang. With 4 base bytes, pitch 24 and no overhang,
                // that is (5 × 24) / 2 = 60.
                span_ = ((group_.baseBytes + 1) * t_.pitchX) / 2 + extra_;
                state_ = Ruby::Reading;
                readingStart_ = i + 1;
                ++i;
            } else if (c == ')' && state_ != Ruby::Outside) {
                closeRuby(s.substr(readingStart_, i - readingStart_));
                ++i;
            } else if (state_ == Ruby::Reading) {
                // Reading characters are only skipped here; closeRuby draws them once the whole
                // reading is known.
                i += isSjisLead(c) ? 2 : 1;
            } else {
                drawCharacter(c, i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0);
                i += 2;
                wrapIfDue(i);
            }
        }
    }

private:
    enum class Ruby { Outside, Base, Reading };

    int baseY() const { return line_ * t_.pitchY + rubyShift_; }

    void newLine() {
        column_ = 0;
        x_ = 0;
        ++line_;
    }

    void drawCharacter(unsigned char c1, unsigned char c2) {
        cov_.store(glyphCoverage(e_, t_.font, c1, c2), t_.font.width, t_.font.height, x_, baseY());
        x_ += t_.pitchX;
        ++column_;
        justWrapped_ = false;
    }

    void wrapIfDue(size_t next) {
        // Wraps once the columns used plus the characters bound to the next one reach t.columns.
        // With 10 columns, column 9 and 「あ ahead (k = 1), 9 + 1 reaches 10, so 「 moves to the next
        // line together with あ.
        if (column_ + keptTogether(e_, t_.text, next) < t_.columns) return;
        newLine();
        justWrapped_ = true;
    }

    void openRuby(const RubyGroup& g) {
        group_ = g;
        rubyStartX_ = x_;
        // Both widths count two bytes per character at their own font's width. A 5-character
        // reading at 12 px over one base character at 24 px gives extra 60 - 24 = 36, and half of
        // it, 18, goes before the base text.
        const int baseWidth = g.baseBytes / 2 * t_.font.width;
        const int rubyWidth = g.rubyBytes / 2 * ruby_.width;
        extra_ = std::max(0, rubyWidth - baseWidth);
        x_ += extra_ / 2;
        state_ = Ruby::Base;
    }

    void closeRuby(const std::string& reading) {
        // Spreads the reading evenly over span_. With span 60 and 6 reading bytes, the step is 120
        // / 7 = 17, and since 17 exceeds a 12 px ruby width, each character is centred in its step
        // by (17 - 12) / 2 = 2.
        const int step = 2 * span_ / (group_.rubyBytes + 1);
        int x = rubyStartX_ + (step > ruby_.width ? (step - ruby_.width) / 2 : 0);
        for (size_t i = 0; i + 1 < reading.size(); i += 2, x += step) {
            const auto c1 = static_cast<unsigned char>(reading[i]), c2 = static_cast<unsigned char>(reading[i + 1]);
            cov_.store(glyphCoverage(e_, ruby_, c1, c2), ruby_.width, ruby_.height, x, baseY() - ruby_.height);
        }
        // The overhang also counts as whole columns for wrapping. The divisor is at least 1, so a
        // zero pitch does not divide by zero. The other half of the overhang follows the base
        // text.
        column_ += extra_ / std::max(1, t_.pitchX);
        x_ += extra_ / 2;
        state_ = Ruby::Outside;
    }

    Engine& e_;
    const SpriteText& t_;
    CoverageMap& cov_;
    const int rubyShift_;
    GlyphFont ruby_;
    int column_ = 0, line_ = 0, x_ = 0;
    bool justWrapped_ = false;
    Ruby state_ = Ruby::Outside;
    RubyGroup group_;
    int extra_ = 0, span_ = 0, rubyStartX_ = 0;
    size_t readingStart_ = 0;
};

void layOut(Engine& e, const SpriteText& t, CoverageMap& cov) { SpriteLayout(e, t, cov).run(); }

}  // namespace

void renderSpriteText(Engine& e, const SpriteText& t, Surface& out) {
    const ShadowRule shadow = windowShadow(e, t.shadow);
    // The size covers every column's pitch, any part of a character wider than the pitch, and 2
    // spare pixels. Ten columns at pitch 26 with 24 px characters give 262. An offset shadow adds
    // its offsets, and a plain shadow adds one pixel of width.
    int width = t.columns * t.pitchX + std::max(0, t.font.width - t.pitchX) + 2;
    int height = t.lines * t.pitchY + std::max(0, t.font.height - t.pitchY) + 2;
    if (shadow.offset) {
        width += shadow.dx;
        height += shadow.dy;
    } else if (shadow.on) {
        width += 1;
    }
    const std::vector<uint32_t> colours = t.colours.empty() ? std::vector<uint32_t>{0xFFFFFF} : t.colours;
    // Sizes that are not positive, or a picture that pictureSizeAllowed refuses (checked in 64
    // bits), leave the output reset and empty. Otherwise each colour gets a cell drawn from the
    // same coverage.
    if (width <= 0 || height <= 0 || t.font.width <= 0 || t.font.height <= 0 ||
        !pictureSizeAllowed(int64_t(width) * 2 * static_cast<int64_t>(colours.size()), height, 24)) {
        out.reset();
        return;
    }
    CoverageMap cov(width, height);
    layOut(e, t, cov);
    makeCells(out, width, height, static_cast<int>(colours.size()), false, e.platform.now());
    out.alpha = 255;
    for (size_t k = 0; k < colours.size(); ++k) writeCell(out, static_cast<int>(k), cov, shadow, colours[k], nullptr);
}

void storeTextSprite(Engine& e, int n, const SpriteText& t, int x, int y, bool visible) {
    Surface picture;
    renderSpriteText(e, t, picture);
    picture.tag = "bklg";
    storeSpritePicture(e, n, picture, x, y, visible);
}

void renderTagText(Engine& e, const TagText& t, Surface& out) {
    // The cell leaves room for the shadow in every style; only style 0 draws it.
    const ShadowRule room = windowShadow(e, e.text.window.shadow != 0);
    const ShadowRule shadow = t.style == 0 ? room : ShadowRule{};
    const int64_t bytes = static_cast<int64_t>(t.text.size());
    // Each byte advances half a pitch, so a double-byte character takes one pitch. Eight bytes at
    // pitch 24 with 24 px characters give 96 px before any shadow or outline room.
    int64_t width = bytes * t.pitch / 2 + std::max(0, t.width - t.pitch);
    int64_t height = t.height;
    if (room.offset) {
        width += room.dx;
        height += room.dy;
    } else if (room.on) {
        width += 1;
    }
    // Style 2 gets one pixel more on every side for its outline, and its text is drawn inset by
    // one pixel.
    if (t.style == 2) {
        width += 2;
        height += 2;
    }
    // Between 1 and 11 cells are made. Colours past the eleventh are ignored, and each missing
    // colour becomes white.
    const size_t cells = std::clamp<size_t>(t.colours.size(), 1, 11);
    if (width <= 0 || height <= 0 || t.width <= 0 || t.height <= 0 ||
        !pictureSizeAllowed(width * 2 * static_cast<int64_t>(cells), height, 24)) {
        out.reset();
        return;
    }
    CoverageMap cov(static_cast<int>(width), static_cast<int>(height));
    const int inset = t.style == 2 ? 1 : 0;
    const GlyphFont font{t.face, t.width, t.height, e.text.window.bold != 0, false};
    const FontSpec directSpec{sjisToUtf8(t.face), t.height, t.width / 2, font.bold, false};
    for (size_t i = 0; i < t.text.size();) {
        const unsigned char c = static_cast<unsigned char>(t.text[i]);
        // A character's x comes from its byte offset, so skipped spaces and tabs still leave their
        // half pitch of room.
        const int x = static_cast<int>(static_cast<int64_t>(i) * t.pitch / 2);
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (x + font.width > width) break;  // characters past the cell are left out
        const unsigned char c2 = i + 1 < t.text.size() ? static_cast<unsigned char>(t.text[i + 1]) : 0;
        if (t.style == 0) {
            cov.store(glyphCoverage(e, font, c, c2), font.width, font.height, x + inset, inset);
        } else if (const char32_t cp = sjisCodePoint(c, isSjisLead(c) ? c2 : 0)) {
            // Styles 1 and 2 draw the font at its own size, over what is there.
            GrayCanvas canvas{cov.bytes.data(), cov.width, cov.height, cov.width};
            // A character for which sjisCodePoint gives 0 is not drawn in these styles, but it
            // still advances the index.
            e.text.fonts.drawChar(directSpec, cp, canvas, x + inset, inset);
        }
        i += isSjisLead(c) ? 2 : 1;
    }
    CoverageMap outline(cov.width, cov.height);
    // The outline is the text coverage moved one pixel left, right, up and down, with the four
    // copies combined by their larger value at each pixel.
    if (t.style == 2)
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}}) outline.merge(cov, dx - 1, dy - 1);
    // Tag pictures are marked premultiplied, unlike the ones renderSpriteText makes.
    makeCells(out, cov.width, cov.height, static_cast<int>(cells), true, e.platform.now());
    for (size_t k = 0; k < cells; ++k) {
        const int32_t colour = k < t.colours.size() ? t.colours[k] : 0xFFFFFF;
        if (colour == -1) {
            // Black text on an opaque white ground.
            writeCell(out, static_cast<int>(k), cov, shadow, 0x000000, t.style == 2 ? &outline : nullptr);
            // Folds the mask into the colour and then zeroes it. Where the ground would have
            // shown, keep 255 turns the colour white, and every pixel becomes opaque.
            for (int y = 0; y < cov.height; ++y) {
                uint8_t* row = out.image.row(y);
                for (int x = 0; x < cov.width; ++x) {
                    uint8_t* c = row + 3 * (2 * k * cov.width + x);
                    uint8_t* m = row + 3 * ((2 * k + 1) * cov.width + x);
                    for (int b = 0; b < 3; ++b) c[b] = static_cast<uint8_t>(std::min(255, c[b] + m[b]));
                    std::fill(m, m + 3, 0);
                }
            }
            continue;
        }
        writeCell(out, static_cast<int>(k), cov, shadow, static_cast<uint32_t>(colour), t.style == 2 ? &outline : nullptr);
    }
}

void renderTextSprite(Engine& e, Surface& out, const TextSpriteSpec& spec) {
    const TextWindow& w = e.text.window;
    TagText t;
    t.text = spec.text;
    // Uses the sprite font's face while it is active and the window face otherwise. Sizes come
    // from the spec only when it is sized, and then the pitch is the character width plus the
    // spacing.
    t.face = w.spriteFont.active ? w.spriteFont.face : w.fontFace;
    t.width = spec.sized ? spec.charWidth : w.fontWidth;
    t.height = spec.sized ? spec.charHeight : w.fontHeight;
    t.pitch = spec.sized ? spec.charWidth + spec.spacing : w.pitchX;
    // Without a style in the spec, the window's mojiType decides the style.
    t.style = spec.style.value_or(w.mojiType);
    t.colours.assign(spec.colours.begin(), spec.colours.end());
    renderTagText(e, t, out);
}

}  // namespace vm

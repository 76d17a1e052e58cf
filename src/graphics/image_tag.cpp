/*
 * Parses an image-tag string into an ImageTag without touching the engine. The tag is read in a
 * fixed order. A leading '*' alone makes a blank. Otherwise an optional "<…>" filter comes first,
 * then an optional ':' option part ending in ';' (or ":s", whose text-sprite grammar consumes the
 * rest), and whatever remains is the file name. All reading goes through one TagCursor. Helpers
 * throw a TagFailure at the first bad character, and parseImageTag turns it into the returned
 * TagError. Because `out` is reset only at the start, on failure it keeps the fields set before
 * the error.
 */
#include "graphics/image_tag.h"

#include <climits>

#include "platform/common/ascii.h"

namespace vm {

namespace {

// A private exception type, so the only catch for it is the one in parseImageTag.
struct TagFailure {
    TagError error;
};

[[noreturn]] void fail(TagError e = TagError::Syntax) { throw TagFailure{e}; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII only; bytes outside 'A'..'Z', including multibyte text bytes, pass through unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

class TagCursor {
public:
    explicit TagCursor(std::string_view s) : s_(s) {}

    // Returns '\0' past the end, so every loop driven by peek stops there without extra bounds
    // checks.
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    bool atEnd() const { return i_ >= s_.size(); }
    void advance() { ++i_; }
    std::string_view rest() const { return s_.substr(i_); }

    void skipBlanks() {
        while (peek() == ' ' || peek() == '\t') ++i_;
    }
    // Exact and case-sensitive, with no blank skipping, unlike expect.
    bool accept(char c) {
        if (atEnd() || s_[i_] != c) return false;
        ++i_;
        return true;
    }
    // Blanks, then c (case-insensitively for letters).
    void expect(char c) {
        skipBlanks();
        // The stored character is lowered, so `c` must be given in lower case to match letters of
        // either case.
        if (atEnd() || lower(s_[i_]) != c) fail();
        ++i_;
    }

    // Decimal digits, no sign; a number past INT_MAX is an error.
    int number() {
        skipBlanks();
        if (!isDigit(peek())) fail();
        // The value is accumulated in 64 bits and checked after each digit, so it can never
        // overflow before the test. For example, "2147483648" fails on its last digit.
        int64_t v = 0;
        while (isDigit(peek())) {
            v = v * 10 + (s_[i_++] - '0');
            if (v > INT_MAX) fail();
        }
        return static_cast<int>(v);
    }
    int signedNumber() {
        skipBlanks();
        const bool negative = peek() == '-';
        // Blanks may sit between the sign and the digits, because number skips them: "- 5" gives
        // -5. The result lies in -INT_MAX..INT_MAX.
        if (negative || peek() == '+') ++i_;
        const int v = number();
        return negative ? -v : v;
    }

    // "#" already seen: six hexadecimal digits as 0xRRGGBB.
    uint32_t colour() {
        // Skips the '#' itself, so callers leave the cursor on it.
        ++i_;
        uint32_t v = 0;
        for (int k = 0; k < 6; ++k) {
            const int d = hexDigit(peek());
            // Exactly six hexadecimal digits are needed: "#12345;" fails with BadColour at the
            // ';'. Any seventh hex digit is left unread.
            if (d < 0) fail(TagError::BadColour);
            v = v << 4 | static_cast<uint32_t>(d);
            ++i_;
        }
        return v;
    }

    // Bytes up to (not including) one of the stop characters.
    std::string_view until(std::string_view stops) {
        // Stops at the end as well. The result may be empty, and the stop character is not
        // consumed.
        const size_t start = i_;
        while (!atEnd() && stops.find(s_[i_]) == std::string_view::npos) ++i_;
        return s_.substr(start, i_ - start);
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

// "<" … ">": brightness "b n" and channel factors "rgb r,g,b".
void parseFilter(TagCursor& c, ImageTag& t) {
    // Skips '<'. Blanks and commas separate items, and an item that is repeated overwrites the
    // earlier value.
    c.advance();
    for (;;) {
        while (c.peek() == ' ' || c.peek() == '\t' || c.peek() == ',') c.advance();
        const char k = lower(c.peek());
        // `k` is taken before accept, so a '>' ends the filter. A missing '>' reaches the end,
        // where peek gives '\0' and the else branch fails.
        if (c.accept('>')) return;
        if (k == 'b') {
            c.advance();
            t.brightness = c.number();
        } else if (k == 'r') {
            c.advance();
            // "rgb" matches case-insensitively after the first letter. For example, "<rgb
            // 100,50,0>" stores {100, 50, 0}.
            c.expect('g');
            c.expect('b');
            std::array<int, 3> f{};
            f[0] = c.number();
            c.expect(',');
            f[1] = c.number();
            c.expect(',');
            f[2] = c.number();
            t.rgb = f;
        } else {
            fail();
        }
    }
}

// "/" count "," timing "," animMode; timing is one number or "<" count numbers ">".
void parseCells(TagCursor& c, ImageTag& t) {
    t.hasCells = true;
    t.cellCount = c.number();
    // At least one cell is required.
    if (t.cellCount < 1) fail();
    c.expect(',');
    c.skipBlanks();
    if (c.accept('<')) {
        // The '<' list must hold exactly cellCount numbers. An interval of -1 then marks per-cell
        // times.
        for (int k = 0; k < t.cellCount; ++k) {
            if (k > 0) c.expect(',');
            t.cellTimes.push_back(c.number());
        }
        c.expect('>');
        t.cellInterval = -1;
    } else {
        t.cellInterval = c.number();
    }
    c.expect(',');
    t.animMode = c.number();
    // Mode 3 overrides whatever timing was read, including per-cell times. For example, "/3,160,2"
    // gives 3 cells, interval 160 and mode 2.
    if (t.animMode == 3) t.cellInterval = Surface::kNoAutoAdvance;
}

// After ":s": optional sizes, one to eleven colours, then the text or "$n".
void parseTextSprite(TagCursor& c, TextSpriteSpec& s) {
    // For example, "/24,24,2;" gives width 24, height 24 and spacing 2, with no style.
    if (c.accept('/')) {
        s.sized = true;
        s.charWidth = c.signedNumber();
        c.expect(',');
        s.charHeight = c.signedNumber();
        c.expect(',');
        s.spacing = c.signedNumber();
        c.skipBlanks();
        if (c.accept(',')) s.style = c.signedNumber();
        c.expect(';');
    }
    while (c.peek() == '#' && s.colours.size() < ImageTag::kMaxTextColours) s.colours.push_back(c.colour());
    if (s.colours.empty()) fail(TagError::TextSpriteWithoutColour);
    const std::string_view text = c.rest();
    if (text.size() >= 2 && text[0] == '$' && isDigit(text[1])) {
        // Skips '$'; number then reads the digits, and anything after them is not kept.
        c.advance();
        s.stringVar = c.number();
    } else {
        s.text = std::string(text);
    }
}

// ":" mode item, optional cells, ";". True when the tag is a text sprite
// (whose grammar takes over after ":s").
bool parseOptions(TagCursor& c, ImageTag& t) {
    c.advance();
    c.skipBlanks();
    // The mode letters are matched in lower case only. Any other character leaves the mode unset,
    // while cells and the ';' are still parsed.
    switch (c.peek()) {
    case 'l': c.advance(); t.mode = TransMode::leftTop; break;
    case 'r': c.advance(); t.mode = TransMode::rightTop; break;
    case 'c': c.advance(); t.mode = TransMode::copy; break;
    case 'a': c.advance(); t.mode = TransMode::alpha; break;
    case '#':
        // No advance is needed here, because colour() skips the '#' itself.
        t.mode = TransMode::key;
        t.keyColour = c.colour();
        break;
    case '!':
        c.advance();
        t.mode = TransMode::key;
        t.keyIndex = c.number();
        break;
    case 'm':
        c.advance();
        t.mode = TransMode::copy;
        // The mask name is taken raw, up to '/' or ';', leading blanks included.
        t.maskFile = std::string(c.until("/;"));
        if (t.maskFile.empty()) fail();
        break;
    case 's':
        c.advance();
        t.kind = ImageTag::Kind::TextSprite;
        t.mode = TransMode::alpha;
        parseTextSprite(c, t.text);
        // Returning true keeps parseImageTag from setting a file name, because the rest of the tag
        // was the sprite text.
        return true;
    default: break;
    }
    c.skipBlanks();
    if (c.accept('/')) parseCells(c, t);
    c.expect(';');
    return false;
}

}  // namespace

TagError parseImageTag(std::string_view tag, ImageTag& out) {
    // Reset first, so the fields of a previous tag never leak into this one.
    out = ImageTag{};
    // Anything after the '*' is ignored.
    if (!tag.empty() && tag[0] == '*') {
        out.kind = ImageTag::Kind::Blank;
        out.mode = TransMode::leftTop;
        return TagError::None;
    }
    try {
        TagCursor c(tag);
        // A filter is recognised only at the very start, and options only right after it or at the
        // start.
        if (c.peek() == '<') parseFilter(c, out);
        if (c.peek() == ':' && parseOptions(c, out)) return TagError::None;
        // The rest is taken raw: after the ';', or the whole tag when there is no ':' part.
        out.fileName = std::string(c.rest());
        return TagError::None;
    } catch (const TagFailure& f) {
        return f.error;
    }
}

}  // namespace vm

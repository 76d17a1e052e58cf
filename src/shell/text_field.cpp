/*
 * Runs a modal one-line edit field over the main window and returns its text. runTextField fits
 * the requested rectangle and font to the screen, draws the field through FieldView, then pumps
 * events: takeEvent sends typed bytes to editFieldText, which keeps a half-typed Shift-JIS lead
 * byte between calls, and passes other events to handleEvent. A left-button release, Enter, Tab,
 * or Escape on an empty field ends the loop, unless the full-width rule fails, in which case a
 * warning box appears and editing goes on. The field is redrawn only when an edit changed the
 * text.
 */
#include "shell/text_field.h"

#include <algorithm>

#include "engine.h"
#include "graphics/frame.h"
#include "graphics/mul_table.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "shell/message_box.h"
#include "shell/shell.h"
#include "text/text_layer.h"
#include "text/text_window.h"
#include "text/waits.h"

namespace vm {

namespace {

constexpr size_t kMaxFieldBytes = 255;
constexpr int kPadding = 3;  // pixels between the frame and the text
constexpr uint32_t kFrameColour = 0x7A7A7A, kGroundColour = 0xFFFFFF;

// Where the last character of a Shift-JIS text starts.
size_t lastCharacterStart(const std::string& text) {
    size_t start = 0;
    // Steps two bytes after a lead byte and one otherwise, keeping the last start: for "A"
    // followed by one pair it returns 1. An empty text gives 0.
    for (size_t i = 0; i < text.size(); i += isSjisLead(static_cast<unsigned char>(text[i])) ? 2 : 1) start = i;
    return start;
}

// Everything before the first half-width byte is pairs, so that byte always falls on an even
// offset and is caught here. An empty text passes.
bool allFullWidth(const std::string& s) {
    for (size_t i = 0; i < s.size(); i += 2)
        if (!isSjisLead(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The field on its overlay: a white ground in a grey frame, the text in
// black from the left (its end kept in sight), and a steady caret after it.
class FieldView {
public:
    FieldView(Engine& e, const TextFieldRequest& r) : e_(e), area_(r.area) {
        const int height = std::max(r.fontHeight, 1);
        // The requested width is the half-width advance, so a full glyph is twice it; with width 0
        // the glyph cell is square at the height.
        font_ = GlyphFont{sj("ＭＳ ゴシック"), r.fontWidth > 0 ? 2 * r.fontWidth : height, height, false, false};
        overlay_.open(e.frame, area_.x, area_.y, area_.w, area_.h);
    }

    void draw(const std::string& text) {
        Surface& c = overlay_.canvas();
        const int w = c.image.width, h = c.image.height;
        c.fill(0, 0, w, h, kFrameColour);
        // Filling the inside from 1 to w-1 leaves a one-pixel frame.
        c.fill(1, 1, w - 1, h - 1, kGroundColour);
        const int top = (h - font_.height) / 2, room = w - 2 * kPadding;
        const int width = textWidth(text);
        // When the text and a one-pixel caret do not fit, the start moves left by the overflow.
        // For example, w = 100 gives room 94; a width of 120 gives x = 3 - 27 = -24, so the text
        // ends at 96 and the caret at 96 is still inside.
        int x = kPadding - std::max(0, width + 1 - room);
        for (size_t i = 0; i < text.size();) {
            const auto c1 = static_cast<unsigned char>(text[i]);
            // A lead byte with nothing after it is drawn as a half-width cell with a trail of 0.
            const bool pair = isSjisLead(c1) && i + 1 < text.size();
            drawGlyph(c1, pair ? static_cast<unsigned char>(text[i + 1]) : 0, x, top);
            x += pair ? font_.width : font_.width / 2;
            i += pair ? 2 : 1;
        }
        // The caret is drawn only when it lands inside the frame, clipped vertically to the inner
        // rows.
        if (x >= 1 && x < w - 1) c.fill(x, std::max(top, 1), x + 1, std::min(top + font_.height, h - 1), 0);
        overlay_.show();
    }

private:
    int textWidth(const std::string& text) const {
        int width = 0;
        for (size_t i = 0; i < text.size(); i += isSjisLead(static_cast<unsigned char>(text[i])) ? 2 : 1)
            width += isSjisLead(static_cast<unsigned char>(text[i])) ? font_.width : font_.width / 2;
        return width;
    }

    // Black ink over the white ground, clipped to the inside of the frame.
    void drawGlyph(unsigned char c1, unsigned char c2, int x0, int y0) {
        const std::vector<uint8_t>& cov = glyphCoverage(e_, font_, c1, c2);
        DibImage& img = overlay_.canvas().image;
        for (int j = 0; j < font_.height; ++j) {
            const int y = y0 + j;
            if (y < 1 || y >= img.height - 1) continue;
            uint8_t* row = img.row(y);
            for (int i = 0; i < font_.width; ++i) {
                const int x = x0 + i;
                // Coverage is read row by row, font_.width bytes per row.
                const uint8_t a = cov[static_cast<size_t>(j) * font_.width + i];
                if (a == 0 || x < 1 || x >= img.width - 1) continue;
                // Each of the pixel's three bytes goes through mulTable with 255 minus the
                // coverage; zero coverage is skipped.
                for (int k = 0; k < 3; ++k) row[3 * x + k] = mulTable[row[3 * x + k]][255 - a];
            }
        }
    }

    Engine& e_;
    Rect area_;
    GlyphFont font_;
    FrameOverlay overlay_;
};

enum class FieldEnd { None, Done };

// The field's part of one event; the rest goes to the window procedure.
FieldEnd takeEvent(Engine& e, const Event& ev, std::string& text, std::string& lead, bool& changed) {
    // Only the release of the left button ends the field. Any other non-character event still
    // reaches the window procedure.
    if (ev.type == Event::Type::LeftUp) return FieldEnd::Done;
    if (ev.type != Event::Type::Char) {
        handleEvent(e, ev);
        return FieldEnd::None;
    }
    const auto byte = static_cast<unsigned char>(ev.value);
    // The ending keys count only while no lead byte is waiting, so a trail byte of the same value
    // completes its pair instead. Escape on a non-empty field falls through and clears the text.
    if (lead.empty() && (byte == '\r' || byte == '\t' || (byte == 27 && text.empty()))) {
        e.shell.input.lastChar = byte;
        return FieldEnd::Done;
    }
    const std::string before = text;
    editFieldText(text, lead, byte);
    // A lone lead byte or a rejected byte leaves the text equal, so no redraw follows.
    changed = text != before;
    return FieldEnd::None;
}

}  // namespace

void editFieldText(std::string& text, std::string& lead, unsigned char byte) {
    if (!lead.empty()) {
        // The pair is kept only with a trail byte of at least 0x40 and room for both bytes: at 254
        // bytes it is dropped. The lead is cleared either way.
        if (byte >= 0x40 && text.size() + 2 <= kMaxFieldBytes) text += lead + static_cast<char>(byte);
        lead.clear();
        return;
    }
    if (byte == 8) {
        if (!text.empty()) text.erase(lastCharacterStart(text));
    } else if (byte == 27) {
        text.clear();
    } else if (isSjisLead(byte)) {
        lead = static_cast<char>(byte);
    } else if (byte >= 0x20 && byte != 0x7F && text.size() < kMaxFieldBytes) {
        text += static_cast<char>(byte);
    }
}

std::string runTextField(Engine& e, const TextFieldRequest& request) {
    // The field stays on the screen, whatever rectangle the script gave.
    TextFieldRequest r = request;
    const ScreenSize screen = screenSize(e);
    // Right and bottom edges are taken in 64 bits before being cut to the screen. For a 640-wide
    // screen, x = 600 with w = 100 gives w = 40, and x = -10 with w = 50 gives x = 0, w = 40.
    const int right = std::min<int64_t>(int64_t{r.area.x} + r.area.w, screen.width);
    const int bottom = std::min<int64_t>(int64_t{r.area.y} + r.area.h, screen.height);
    r.area.x = std::clamp(r.area.x, 0, screen.width);
    r.area.y = std::clamp(r.area.y, 0, screen.height);
    // An area wholly past the edge still keeps one pixel of width and height.
    r.area.w = std::max(right - r.area.x, 1);
    r.area.h = std::max(bottom - r.area.y, 1);
    r.fontHeight = std::clamp(r.fontHeight, 1, std::max(r.area.h, 1));
    r.fontWidth = std::clamp(r.fontWidth, 0, std::max(r.area.w, 1));
    std::string text = r.text.substr(0, std::min(r.text.size(), kMaxFieldBytes)), lead;
    FieldView view(e, r);
    view.draw(text);
    e.platform.setTextField(r.area);
    discardPendingClicks(e);
    // waitAborted also ends the loop, with the text as typed so far.
    while (!waitAborted(e)) {
        endIfIdle(e);
        Event ev;
        bool changed = false;
        if (pumpEvent(e, ev) && takeEvent(e, ev, text, lead, changed) == FieldEnd::Done) {
            // A failed full-width check keeps the text for further editing.
            if (!r.fullWidthOnly || allFullWidth(text)) break;
            showMessageBox(e, sj("文字列入力"), sj("全て全角文字で入力してください。"), MsgButtons::Ok, MsgIcon::Warning);
        }
        if (changed) view.draw(text);
        waitTick(e);
    }
    // The platform's field rectangle is set to an empty Rect on the way out.
    e.platform.setTextField(Rect{});
    return text;
}

}  // namespace vm

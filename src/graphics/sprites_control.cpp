// Sprite-control strings ("C1 M2,10,20 P3,1 S1,(se.wav)"), used by `spstr`
// and by extended buttons. They only change the model and mark areas.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine.h"
#include "graphics/scene.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

// Walks one control string from left to right with `pos_` as its only cursor: each item is one
// letter and its numbers, and every reader skips blanks and tabs before it looks. `text_` is held
// by reference, so the string must outlive the object.
class ControlString {
public:
    ControlString(Engine& e, const std::string& text) : e_(e), s_(e.scene), text_(text) {}

    void run() {
        while (skipBlanks()) {
            // OR-ing 0x20 folds the item letter to lower case, so 'M' (0x4D) becomes 'm' (0x6D)
            // and upper- and lower-case items act alike. Any other character, a stray comma
            // included, falls to the default and ends in the error.
            const char item = static_cast<char>(text_[pos_] | 0x20);
            ++pos_;
            switch (item) {
            case 'c': hide(); break;
            case 'm': move(); break;
            case 'p': pick(); break;
            case 's': sound(); break;
            default: wrong();
            }
        }
    }

private:
    // The whole control string is quoted in the message. Being noreturn, it lets `expect` and
    // `number` carry on as if their check had passed.
    [[noreturn]] void wrong() { e_.scriptError(sj("エラー"), sj("拡張ボタン指定が間違っています：") + text_); }

    // True while something is left after blanks and tabs.
    bool skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        return pos_ < text_.size();
    }

    // Looks at the next character after blanks without consuming it. The caller advances `pos_`
    // itself when the character is wanted.
    bool at(char c) {
        skipBlanks();
        return pos_ < text_.size() && text_[pos_] == c;
    }

    void expect(char c) {
        if (!at(c)) wrong();
        ++pos_;
    }

    // Reads an unsigned decimal run; a sign or any non-digit where a number belongs gives zero
    // digits and so the error. Nineteen digits are at most 9,999,999,999,999,999,999, below 2^64,
    // so `value` cannot wrap before the length check fires on a twentieth digit.
    int64_t number() {
        skipBlanks();
        size_t digits = 0;
        uint64_t value = 0;  // 19 digits always fit
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (++digits > 19) e_.scriptError(sj("構文エラー"), sj("数字が長すぎます。:") + text_);
            value = value * 10 + static_cast<uint64_t>(text_[pos_++] - '0');
        }
        if (digits == 0) wrong();
        // Capping at INT32_MAX keeps the later casts to int exact: "99999999999" reads as
        // 2147483647.
        return static_cast<int64_t>(std::min<uint64_t>(value, INT32_MAX));
    }

    // A sprite number; numbers outside the table name no sprite.
    Sprite* sprite(int64_t n) {
        // Gives null both for numbers past the table and for entries that hold no defined sprite,
        // so every item silently skips such sprites.
        if (n < 0 || n >= SceneState::kSprites) return nullptr;
        Sprite& sp = s_.sprites[static_cast<size_t>(n)];
        return sp.defined() ? &sp : nullptr;
    }

    void hideOne(int64_t n) {
        Sprite* sp = sprite(n);
        // Only a real change of visibility marks the sprite's area. Hiding an already hidden
        // sprite marks nothing.
        if (!sp || !sp->visible) return;
        sp->visible = 0;
        addSpriteDirty(e_, static_cast<int>(n));
    }

    // Handles "C5" or a range "C2-7". The end of a range is clamped to the last table slot, and a
    // start above the end, as in "C7-2", hides nothing.
    void hide() {
        const int64_t first = number();
        if (!at('-')) {
            hideOne(first);
            return;
        }
        ++pos_;
        const int64_t last = std::min<int64_t>(number(), SceneState::kSprites - 1);
        for (int64_t n = std::max<int64_t>(first, 0); n <= last; ++n) hideOne(n);
    }

    void move() {
        const int64_t n = number();
        Sprite* sp = sprite(n);
        if (!sp) return;  // its numbers stay unread and end in the error
        expect(',');
        const int64_t x = number();
        expect(',');
        const int64_t y = number();
        // The area is marked before the position changes and again after it, so both the old and
        // the new place of the sprite are redrawn. Marking only once would leave the old image on
        // screen.
        sp->visible = 1;
        addSpriteDirty(e_, static_cast<int>(n));
        sp->x = static_cast<int>(x);
        sp->y = static_cast<int>(y);
        addSpriteDirty(e_, static_cast<int>(n));
    }

    // Handles "P n" or "P n,cell"; without a cell number the cell is 0.
    void pick() {
        const int64_t n = number();
        Sprite* sp = sprite(n);
        if (!sp) return;
        int cell = 0;
        if (at(',')) {
            ++pos_;
            cell = static_cast<int>(number());
        }
        // When the sprite is already shown at that cell, nothing is marked for redraw.
        if (sp->visible && sp->surface.cell == cell) return;
        sp->surface.cell = cell;
        sp->visible = 1;
        addSpriteDirty(e_, static_cast<int>(n));
    }

    // Handles "S ch,(file)". The file name is every byte up to the next ')', taken as it stands.
    // Without a ')' the rest of the string is the name and parsing ends there.
    void sound() {
        const int64_t channel = number();
        expect(',');
        expect('(');
        const size_t close = text_.find(')', pos_);
        const std::string file = text_.substr(pos_, close == std::string::npos ? std::string::npos : close - pos_);
        pos_ = close == std::string::npos ? text_.size() : close + 1;
        e_.sound.output->play(e_, static_cast<int>(channel), file);
    }

    Engine& e_;
    SceneState& s_;
    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

// Each call builds a fresh parser whose cursor starts at 0. The string is parsed and applied item
// by item, so items before an error have already taken effect.
void runSpriteControl(Engine& e, const std::string& text) { ControlString(e, text).run(); }

}  // namespace vm

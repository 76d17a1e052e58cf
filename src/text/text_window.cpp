#include "text/text_window.h"

#include "engine.h"
#include "platform/common/sjis_literal.h"

namespace vm {

void resetTextWindow(TextWindow& w, int screenWidth, int screenHeight) {
    w = TextWindow{};
    w.windowRight = screenWidth;
    w.windowBottom = screenHeight;
    w.pendingFontFace = sj("ＭＳ ゴシック");
    w.defaultFontFace = w.pendingFontFace;
    w.fontFace = w.pendingFontFace;
}

CellPos cellPosition(const TextWindow& w, int column, int line) {
    CellPos p;
    if (w.vertical) {
        p.x = w.textLeft + (w.columns - line - 1) * w.pitchX;
        p.y = w.textTop + column * w.pitchY;
        if (w.rubyOn) p.x += w.fontWidth - w.pitchX;
    } else {
        p.x = w.textLeft + column * w.pitchX;
        p.y = w.textTop + line * w.pitchY;
        if (w.rubyOn) p.y += w.pitchY - w.fontHeight;
    }
    return p;
}

GlyphFont textFont(const TextWindow& w) {
    return {w.fontFace, w.fontWidth, w.fontHeight, w.bold != 0, w.vertical != 0};
}

GlyphFont rubyFont(const TextWindow& w) {
    GlyphFont f;
    f.face = w.rubyFace.empty() ? w.fontFace : w.rubyFace;
    f.width = w.rubyWidth == -1 ? w.fontWidth / 2 : w.rubyWidth;
    f.height = w.rubyHeight == -1 ? w.fontHeight / 2 : w.rubyHeight;
    f.bold = true;
    f.vertical = w.vertical != 0;
    return f;
}

}  // namespace vm

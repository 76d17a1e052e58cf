// Fonts for the text renderer: face names resolved to installed Japanese
// fonts, glyphs rasterized white on black into one-byte-per-pixel canvases.
// FreeType and fontconfig stay behind this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vm {

// A font as asked for: the face name (UTF-8, "@" first for the vertical
// form), the character cell height in pixels, the width of a half-width
// character (a full-width one is twice as wide; 0: the face's own shape),
// bold weight, and vertical writing (cells turned a quarter clockwise, the
// vertical forms of punctuation, full-width characters upright).
struct FontSpec {
    std::string face;
    int height = 0;
    int width = 0;
    bool bold = false;
    bool vertical = false;

    bool operator==(const FontSpec&) const = default;
};

// A one-byte-per-pixel picture, rows top-down `stride` bytes apart.
struct GrayCanvas {
    uint8_t* bits = nullptr;
    int width = 0, height = 0, stride = 0;
};

// Opens faces once and keeps rendered glyphs; one per engine.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Draws the character `codePoint` with the top-left of its cell at (x, y):
    // every canvas byte becomes the larger of itself and the glyph's coverage
    // (white text over what is there). Clipped to the canvas. False when no
    // usable font exists for that face and size.
    bool drawChar(const FontSpec& spec, char32_t codePoint, GrayCanvas& canvas, int x, int y);

    // The font file a face name resolves to (empty when none).
    std::string resolveFace(const std::string& face);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The installed font families that cover Japanese with fixed (or dual)
// pitch, without vertical "@" families, in fontconfig's order, at most
// `limit` (UTF-8 names).
std::vector<std::string> japaneseFontFamilies(size_t limit);

// The Unicode code point of one Shift-JIS character (one byte, or a lead byte
// and its trail byte); 0 when the bytes name no character.
char32_t sjisCodePoint(unsigned char c1, unsigned char c2);

}  // namespace vm

/*
 * Resolves face names to font files and draws glyphs into gray canvases. FontCache::Impl chains
 * four caches: face name to file path through fontconfig (Windows Japanese names are first mapped
 * to an IPA family), file path to bytes, a short most-recently-used list of open FreeType faces
 * keyed by the whole FontSpec, and the rendered glyphs of each face. drawChar opens the face,
 * takes or renders the glyph, and max-blends it into the canvas. Glyphs are placed relative to the
 * cell's top-left. Vertical specs turn narrow characters a quarter turn and shift some marks
 * within the cell.
 */
#include "platform/common/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/common/ascii.h"
#include "platform/common/cp932.h"
#include "platform/common/file_read.h"
#include "platform/common/sjis.h"

namespace vm {

namespace {

// Fontconfig answers a Latin face for the Windows Japanese face names, so
// those go to the IPA families first.
std::string asciiFolded(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Full-width ASCII (U+FF01..U+FF5E: EF BC 81..EF BD 9E) and the ideographic space.
        if (c == 0xEF && i + 2 < utf8.size()) {
            unsigned char b = static_cast<unsigned char>(utf8[i + 1]), d = static_cast<unsigned char>(utf8[i + 2]);
            // EF BC 81..BF and EF BD 80..9E form the full-width ASCII range. Other EF sequences
            // pass through byte by byte.
            if ((b == 0xBC && d >= 0x81) || (b == 0xBD && d <= 0x9E)) {
                // For example, EF BC 81 gives cp 0xFF01 and c '!' (0x21), and EF BD 80 gives
                // 0xFF40 and '`'.
                const int cp = 0xFF00 + ((b - 0xBC) << 6) + (d - 0x80);
                c = static_cast<unsigned char>(cp - 0xFF00 + 0x20);
                i += 2;
            }
        } else if (c == 0xE3 && i + 2 < utf8.size() && utf8[i + 1] == '\x80' && utf8[i + 2] == '\x80') {
            c = ' ';
            i += 2;
        }
        // Dropping separators, including full-width ones after folding, lets differently spaced or
        // hyphenated spellings of one name compare equal.
        if (c == ' ' || c == '-' || c == '_') continue;
        out += asciiLower(static_cast<char>(c));
    }
    return out;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The IPA family that stands in for a Windows Japanese face, or empty.
std::string aliasFamily(const std::string& face) {
    const std::string f = asciiFolded(face);
    const bool gothic = contains(f, "gothic") || contains(f, "ゴシック");
    const bool mincho = contains(f, "mincho") || contains(f, "明朝");
    if (!gothic && !mincho) return {};
    // A name counts as proportional when its folded form starts with "msp" or puts a "p" right
    // before the style word. For example, "mspmincho" gives IPAPMincho and "msgothic" gives
    // IPAGothic.
    const bool proportional = f.rfind("msp", 0) == 0 || contains(f, "pゴシック") || contains(f, "p明朝") ||
                              contains(f, "pgothic") || contains(f, "pmincho");
    if (gothic) return proportional ? "IPAPGothic" : "IPAGothic";
    return proportional ? "IPAPMincho" : "IPAMincho";
}

// Returns the file of fontconfig's best match for the family, with Japanese as the wanted
// language. An empty family still asks for a Japanese-capable default. The result is empty when
// there is no match or the match has no file.
std::string fontconfigMatch(FcConfig* config, const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    // The pattern must be filled in by the config and default substitutions before FcFontMatch can
    // rank fonts against it.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    // The string is copied here because the file name points into match, which is destroyed next.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

// How a character sits in a vertical line.
enum class VerticalForm { Upright, Turned, RaisedRight, SmallKana };

VerticalForm verticalForm(char32_t c) {
    // Code points below 0x2000 and the half-width katakana range are narrow, so they lie on their
    // side in vertical text. The listed full-width marks are turned the same way, four marks are
    // raised to the upper right, small kana are nudged, and every other character stands upright.
    if (c < 0x2000 || (c >= 0xFF61 && c <= 0xFF9F)) return VerticalForm::Turned;  // narrow characters
    switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: return VerticalForm::RaisedRight;
    case 0x30FC: case 0xFF5E: case 0x301C: case 0x2026: case 0x2025: case 0xFF0D: case 0x2014: case 0x2015:
    case 0x2010: case 0xFF1D: case 0xFF08: case 0xFF09: case 0xFF3B: case 0xFF3D: case 0xFF5B: case 0xFF5D:
    case 0x300C: case 0x300D: case 0x300E: case 0x300F: case 0x3010: case 0x3011: case 0x3008: case 0x3009:
    case 0x300A: case 0x300B: case 0x3014: case 0x3015: case 0xFF1C: case 0xFF1E: case 0xFF1A: case 0xFF1B:
    case 0xFF3F: case 0xFF5C: case 0x2190: case 0x2192: case 0x2191: case 0x2193:
        return VerticalForm::Turned;
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3:
    case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
        return VerticalForm::SmallKana;
    default: return VerticalForm::Upright;
    }
}

// A rendered character: its coverage and where it lies from the cell's top-left.
struct GlyphBitmap {
    // After rendering, left and top are offsets from the cell's top-left and may be negative.
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width × height, top-down
};

// These limits bound memory. A font's glyph map is cleared whole when it reaches this size, and
// opening a new face while 12 are open closes the least recently used one.
constexpr size_t kMaxGlyphsPerFont = 4096;
constexpr size_t kMaxOpenFonts = 12;
// Larger font files are refused rather than read into memory.
constexpr size_t kMaxFontFile = size_t(128) << 20;

}  // namespace

struct FontCache::Impl {
    FT_Library library = nullptr;
    FcConfig* config = nullptr;  // our own, made on first use, so that nothing outlives the cache
    // Failures are remembered too, as an empty path or a null buffer, so a missing face or an
    // unreadable file is not looked up again.
    std::map<std::string, std::string> facePaths;                      // face name → font file
    // Entries are never removed. FreeType reads a memory face from these bytes for the face's
    // whole life, so they must outlive every FT_Face made from them.
    std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> files;  // font file → its bytes

    struct OpenFont {
        FontSpec spec;
        FT_Face face = nullptr;
        std::unordered_map<char32_t, GlyphBitmap> glyphs;
    };
    // Faces are matched on the whole FontSpec, so the same file at another size, weight or
    // direction is a separate face with its own glyph cache.
    std::list<OpenFont> fonts;  // most recently used first

    Impl() {
        // A failed init leaves library null, and open then returns null for every spec.
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Impl() {
        // Faces are closed before the library that created them is done.
        for (OpenFont& f : fonts) FT_Done_Face(f.face);
        if (library) FT_Done_FreeType(library);
        if (config) FcConfigDestroy(config);
    }

    std::string resolve(const std::string& face) {
        auto it = facePaths.find(face);
        if (it != facePaths.end()) return it->second;
        // Fontconfig is loaded on first use. If loading fails, every face resolves to an empty
        // path, and that result is cached.
        if (!config) config = FcInitLoadConfigAndFonts();
        const std::string family = aliasFamily(face);
        // The IPA alias is tried first. The given name itself is asked for only when the alias
        // yields no file.
        std::string path = config ? fontconfigMatch(config, family.empty() ? face : family) : std::string();
        if (path.empty() && !family.empty() && config) path = fontconfigMatch(config, face);
        facePaths.emplace(face, path);
        return path;
    }

    std::shared_ptr<std::vector<uint8_t>> fileBytes(const std::string& path) {
        auto it = files.find(path);
        if (it != files.end()) return it->second;
        std::shared_ptr<std::vector<uint8_t>> bytes;
        if (auto read = readFileBytes(path, kMaxFontFile); read && !read->empty())
            bytes = std::make_shared<std::vector<uint8_t>>(std::move(*read));
        files.emplace(path, bytes);
        return bytes;
    }

    OpenFont* open(const FontSpec& spec) {
        for (auto it = fonts.begin(); it != fonts.end(); ++it) {
            if (it->spec == spec) {
                // A hit moves to the front, which keeps the least recently used face at the back,
                // where eviction takes it.
                fonts.splice(fonts.begin(), fonts, it);
                return &fonts.front();
            }
        }
        if (!library || spec.height <= 0) return nullptr;
        std::string name = spec.face;
        // The "@" only asks for vertical writing, so the file is looked up without it. The spec
        // keeps the "@", so vertical and horizontal uses stay separate entries.
        if (!name.empty() && name[0] == '@') name.erase(0, 1);
        const std::string path = resolve(name);
        if (path.empty()) return nullptr;
        auto bytes = fileBytes(path);
        if (!bytes) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0)
            return nullptr;
        // Only scalable faces are kept: rasterize loads outlines with FT_LOAD_NO_BITMAP at freely
        // chosen pixel sizes.
        if (!FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            return nullptr;
        }
        if (fonts.size() >= kMaxOpenFonts) {
            // Evicting closes the face and drops its glyphs. Any OpenFont pointer to it is no
            // longer valid.
            FT_Done_Face(fonts.back().face);
            fonts.pop_back();
        }
        fonts.push_front(OpenFont{spec, face, {}});
        return &fonts.front();
    }

    // The em size in pixels that makes the face's ascender-to-descender
    // height fill `cellHeight`.
    static int emForCell(FT_Face face, int cellHeight) {
        const int span = face->ascender - face->descender;
        if (span <= 0) return cellHeight;
        // Example: ascender 1000, descender -250, units_per_EM 1000 and cell height 20 give span
        // 1250 and an em of 20 * 1000 / 1250 = 16.
        return std::max(1, static_cast<int>(static_cast<int64_t>(cellHeight) * face->units_per_EM / span));
    }

    // Rasterizes with em sizes emX × emY; (left, top) of the result are
    // relative to the pen at the baseline.
    static bool rasterize(FT_Face face, char32_t c, int emX, int emY, bool bold, GlyphBitmap& out) {
        if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(emX), static_cast<FT_UInt>(emY)) != 0) return false;
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
        FT_GlyphSlot slot = face->glyph;
        if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, std::max(emX, emY) * 64 / 24);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_Bitmap& bm = slot->bitmap;
        out.left = slot->bitmap_left;
        // FreeType's bitmap_top counts upward from the baseline. Negated, it counts downward, as
        // canvas rows do.
        out.top = -slot->bitmap_top;
        out.width = static_cast<int>(bm.width);
        out.height = static_cast<int>(bm.rows);
        out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
        // Any other pixel mode keeps an all-zero bitmap of the right size, so such a glyph draws
        // nothing.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return true;
        for (int y = 0; y < out.height; ++y) {
            const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            std::copy(src, src + out.width, out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
        }
        return true;
    }

    static int baseline(FT_Face face, int cellHeight) {
        const int span = face->ascender - face->descender;
        // With the numbers above (cell 20, ascender 1000, span 1250), the baseline lies 16 pixels
        // below the cell top.
        return span <= 0 ? cellHeight : static_cast<int>(static_cast<int64_t>(cellHeight) * face->ascender / span);
    }

    // A quarter turn clockwise: (u, v) of the source goes to (h - 1 - v, u).
    static GlyphBitmap turned(const GlyphBitmap& g, int cellWidth) {
        GlyphBitmap r;
        r.width = g.height;
        r.height = g.width;
        // The turned glyph's left edge mirrors its old bottom edge across the cell width. With top
        // 2, height 10 and cell width 16, left becomes 4.
        r.left = cellWidth - (g.top + g.height);
        r.top = g.left;
        r.pixels.assign(g.pixels.size(), 0);
        for (int v = 0; v < g.height; ++v)
            for (int u = 0; u < g.width; ++u)
                r.pixels[static_cast<size_t>(u) * r.width + (g.height - 1 - v)] =
                    g.pixels[static_cast<size_t>(v) * g.width + u];
        return r;
    }

    static GlyphBitmap render(const OpenFont& f, char32_t c) {
        const FontSpec& s = f.spec;
        // With width 8 and height 16, the full-width cell is 16 wide. With width 0, the cell is as
        // wide as it is tall.
        const int advance = s.width > 0 ? 2 * s.width : s.height;  // a full-width character
        GlyphBitmap g;
        if (!s.vertical) {
            // Adding the baseline moves top from pen-relative to cell-relative. A failed render
            // leaves an empty glyph, which is cached like any other.
            if (rasterize(f.face, c, advance, emForCell(f.face, s.height), s.bold, g)) g.top += baseline(f.face, s.height);
            return g;
        }
        // Vertical: the cell is s.height wide on screen and `advance` tall.
        const VerticalForm form = verticalForm(c);
        if (form == VerticalForm::Turned) {
            // Narrow characters are laid out as in horizontal text within a cell s.height tall.
            // Turning then makes that cell s.height wide on screen.
            if (!rasterize(f.face, c, advance, emForCell(f.face, s.height), s.bold, g)) return {};
            g.top += baseline(f.face, s.height);
            return turned(g, s.height);
        }
        // The axes swap for upright characters: the horizontal em fits the on-screen cell width
        // s.height, and the vertical em fits advance.
        if (!rasterize(f.face, c, emForCell(f.face, s.height), emForCell(f.face, advance), s.bold, g)) return {};
        g.top += baseline(f.face, advance);
        if (form == VerticalForm::RaisedRight) {
            // With height 16 and advance 16, the glyph moves 10 pixels right and 10 up.
            g.left += s.height * 5 / 8;
            g.top -= advance * 5 / 8;
        } else if (form == VerticalForm::SmallKana) {
            // With height 16 and advance 16, a small kana moves 1 pixel right and 1 up.
            g.left += s.height / 10;
            g.top -= advance / 10;
        }
        return g;
    }

    const GlyphBitmap& glyph(OpenFont& f, char32_t c) {
        auto it = f.glyphs.find(c);
        if (it != f.glyphs.end()) return it->second;
        // Clearing the whole map invalidates every glyph reference handed out earlier for this
        // font.
        if (f.glyphs.size() >= kMaxGlyphsPerFont) f.glyphs.clear();
        return f.glyphs.emplace(c, render(f, c)).first->second;
    }
};

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {}
FontCache::~FontCache() = default;

std::string FontCache::resolveFace(const std::string& face) { return impl_->resolve(face); }

bool FontCache::drawChar(const FontSpec& spec, char32_t codePoint, GrayCanvas& canvas, int x, int y) {
    Impl::OpenFont* font = impl_->open(spec);
    if (!font) return false;
    const GlyphBitmap& g = impl_->glyph(*font, codePoint);
    // These are the glyph's columns and rows after clipping to the canvas. A glyph wholly outside
    // gives an empty range and draws nothing.
    const int x0 = std::max(0, x + g.left), x1 = std::min(canvas.width, x + g.left + g.width);
    const int y0 = std::max(0, y + g.top), y1 = std::min(canvas.height, y + g.top + g.height);
    for (int cy = y0; cy < y1; ++cy) {
        uint8_t* dst = canvas.bits + static_cast<ptrdiff_t>(cy) * canvas.stride;
        // src is offset so that src[cx] is the glyph pixel under canvas column cx. It is only
        // indexed within x0..x1.
        const uint8_t* src = g.pixels.data() + static_cast<ptrdiff_t>(cy - y - g.top) * g.width - (x + g.left);
        for (int cx = x0; cx < x1; ++cx) dst[cx] = std::max(dst[cx], src[cx]);
    }
    return true;
}

char32_t sjisCodePoint(unsigned char c1, unsigned char c2) {
    // c2 is read only when c1 is a lead byte.
    return isSjisLead(c1) ? cp932::decodePair(c1, c2) : cp932::decodeSingle(c1);
}

std::vector<std::string> japaneseFontFamilies(size_t limit) {
    std::vector<std::string> out;
    // Our own configuration, freed below: the default one would live on.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(config, pattern, fields);
    // Listing stops once limit names are collected.
    for (int i = 0; set && i < set->nfont && out.size() < limit; ++i) {
        FcChar8* family = nullptr;
        // A font without a spacing value counts as proportional. Anything below FC_DUAL is then
        // skipped.
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
        FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
        std::string name(reinterpret_cast<const char*>(family));
        if (spacing < FC_DUAL || name.empty() || name[0] == '@') continue;
        // Several styles of one family are listed once, at the position of the first.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return out;
}

}  // namespace vm

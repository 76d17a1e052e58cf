/*
 * Turns an image tag into a loaded surface. loadImage returns early when the surface already holds
 * that tag. Otherwise loadTag resets the surface, parses the tag and applies its mode, key and
 * cell settings. It then produces a blank pixel, a text sprite or a decoded file, with an optional
 * mask merged in and colour filters applied. When jpegmode is set and nothing loaded, the tag is
 * tried once more with the leading "bmp" of its extension rewritten to "jpg".
 */
#include "graphics/image_loader.h"

#include "engine.h"
#include "graphics/image_filters.h"
#include "graphics/image_source.h"
#include "graphics/image_tag.h"
#include "graphics/text_window_layer.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

// A Shift-JIS message with its "%s" replaced by the name bytes.
std::string withName(const std::string& pattern, std::string_view name) {
    std::string out = pattern;
    const size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, name);
    return out;
}

void reportTagError(Engine& e, TagError error) {
    switch (error) {
    case TagError::BadColour:
        e.scriptError(sj("構文エラー"),
                      sj("カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"));
    case TagError::TextSpriteWithoutColour: e.scriptError(sj("エラー"), sj("画像タグ:sの次は色指定#rrggbbです。"));
    case TagError::Syntax: e.scriptError(sj("タグエラー"), sj("タグの指定がおかしいです。"));
    case TagError::None: break;
    }
}

// Mode, key and cells as the tag gives them.
void applyTagSettings(Engine& e, Surface& s, const ImageTag& t) {
    if (t.mode) s.mode = *t.mode;
    if (t.keyColour) {
        // The key colour is packed as 0xRRGGBB: 0x75FE1B gives red 0x75, green 0xFE and blue 0x1B.
        s.keyRed = (*t.keyColour >> 16) & 0xFF;
        s.keyGreen = (*t.keyColour >> 8) & 0xFF;
        s.keyBlue = *t.keyColour & 0xFF;
    }
    if (t.keyIndex) s.keyIndex = *t.keyIndex;
    if (t.hasCells) {
        s.cellCount = t.cellCount;
        s.cellInterval = t.cellInterval;
        s.cellTimes = t.cellTimes;
        s.animMode = t.animMode;
        s.animStartTime = e.platform.now();
    }
}

void loadTextSprite(Engine& e, Surface& s, TextSpriteSpec spec) {
    if (spec.stringVar >= 0) {
        if (!VariableStore::validNumber(spec.stringVar)) reportTagError(e, TagError::Syntax);
        spec.text = e.vars.getStr(spec.stringVar);
    }
    renderTextSprite(e, s, spec);
    s.mode = TransMode::alpha;
    s.premultiplied = true;
    s.cellCount = static_cast<int>(spec.colours.size());
    s.cell = 0;
    s.cellInterval = Surface::kNoAutoAdvance;
    s.animMode = 3;
    s.animStartTime = e.platform.now();
}

void mergeMaskFile(Engine& e, Surface& s, const std::string& maskFile) {
    // The merged mask holds only one cell's width, so multi-cell pictures are rejected before the
    // mask file is loaded.
    if (s.cellCount > 1)
        e.scriptError(sj("エラー"),
                      sj("画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。"));
    Surface mask;
    loadImage(e, mask, maskFile);
    mergeMask(s, mask);
}

void applyFilters(Engine& e, Surface& s, const ImageTag& t) {
    // The rgb filter needs 24-bit, while brightness alone also works on paletted pictures through
    // their palette.
    if (t.rgb && s.image.bitCount != 24)
        e.scriptError(sj("エラー"), sj("フルカラー画像以外ではフィルタはかけられません"));
    if (t.brightness) applyBrightness(s, *t.brightness);
    if (t.rgb) applyChannelFactors(s, (*t.rgb)[0], (*t.rgb)[1], (*t.rgb)[2]);
}

// Reports a file that is nowhere, unless the settings silence it; false when
// the load ends with the surface empty.
bool handleMissing(Engine& e, Surface& pic, ImageSearch found, const std::string& name, MissingImage onMissing) {
    if (onMissing == MissingImage::BlankCursor) {
        pic.createBlank(2, 2);
        return true;
    }
    // Under jpegmode or noloaderror, a missing file leaves the surface empty with no report here;
    // loadImage then decides under jpegmode.
    if (e.gfx.jpegMode || e.gfx.noLoadError) return false;
    if (found == ImageSearch::NotInArchive)
        e.scriptError(sj("エラー"), withName(sj("ROVアーカイブからファイル%sがみつかりません"), name));
    e.scriptError(sj("ロードエラー"), withName(sj("ファイル%sを開けません。"), name));
}

// One attempt at a tag, without the jpegmode retry.
void loadTag(Engine& e, Surface& s, std::string_view tag, MissingImage onMissing) {
    // Resetting first means a failed load leaves the surface empty, so a later loadImage with the
    // same tag loads again instead of taking the cached-tag shortcut.
    s.reset();
    s.tag = std::string(tag);
    s.mode = e.gfx.defaultMode;
    ImageTag t;
    reportTagError(e, parseImageTag(tag, t));
    applyTagSettings(e, s, t);
    if (t.kind == ImageTag::Kind::Blank) {
        Surface blank;
        blank.createBlank(1, 1);
        s.image = std::move(blank.image);
        return;
    }
    if (t.kind == ImageTag::Kind::TextSprite) return loadTextSprite(e, s, t.text);
    // Filled whether or not `filelog` was given: `fchk` asks it either way.
    e.persist.fileLog.add(t.fileName);

    Surface pic;
    const ImageSearch found = findAndDecodeImage(e, pic, t.fileName);
    // A file that was found but cannot be opened is reported even under jpegmode or noloaderror.
    if (found == ImageSearch::CannotOpen)
        e.scriptError(sj("ロードエラー"), withName(sj("ファイル%sを開けません。"), t.fileName));
    if ((found == ImageSearch::NotFound || found == ImageSearch::NotInArchive) &&
        !handleMissing(e, pic, found, t.fileName, onMissing))
        return;
    s.image = std::move(pic.image);
    if (!t.maskFile.empty() && s.hasPicture()) mergeMaskFile(e, s, t.maskFile);
    if (!s.hasPicture()) {
        if (!e.gfx.jpegMode) e.scriptError(sj("エラー"), sj("ロード失敗!"));
        return;
    }
    applyFilters(e, s, t);
}

}  // namespace

std::string jpegRetryTag(std::string_view tag) {
    std::string out(tag);
    const size_t dot = out.find_last_of('.');
    if (dot == std::string::npos) return out;
    const char from[] = {'b', 'm', 'p'}, to[] = {'j', 'p', 'g'};
    // Only the characters after the last dot that match b, m, p in order are rewritten: "a.bmp"
    // becomes "a.jpg", "a.bmx" becomes "a.jpx", and "a.png" or "a.BMP" stays unchanged.
    for (size_t k = 0; k < 3 && dot + 1 + k < out.size() && out[dot + 1 + k] == from[k]; ++k) out[dot + 1 + k] = to[k];
    return out;
}

void loadImage(Engine& e, Surface& s, std::string_view tag, MissingImage onMissing) {
    // A surface already holding this tag is reused with only its cell set back to 0; the tag's
    // settings and animation start time are not reapplied.
    if (s.hasPicture() && s.tag == tag) {
        s.cell = 0;
        return;
    }
    loadTag(e, s, tag, onMissing);
    if (s.hasPicture() || !e.gfx.jpegMode) return;
    const std::string retry = jpegRetryTag(tag);
    loadTag(e, s, retry, onMissing);
    // noloaderror silences only this final failure, which names the retried tag.
    if (!s.hasPicture() && !e.gfx.noLoadError) e.scriptError(sj("ロードエラー(JPEGMODE)"), retry);
}

}  // namespace vm

// Image utility commands: screenshots, transparency pictures from renders,
// cutting and chaining picture files, GIF to background, placeholders, the
// difference histogram and the key-colour gradient.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine.h"
#include "graphics/bmp_file.h"
#include "graphics/image_utils.h"
#include "graphics/scene.h"
#include "graphics/scene_command_tables.h"
#include "graphics/image_loader.h"
#include "platform/common/file_write.h"
#include "platform/common/game_path.h"
#include "platform/common/gif_decode.h"
#include "platform/common/sjis_literal.h"
#include "graphics/text_window_layer.h"

namespace vm {

namespace {

// A BMP file of the game folder; missing or unreadable leaves it empty.
Surface loadGameBmp(Engine& e, const std::string& name) {
    Surface s;
    // The loader's result is not checked; callers test hasPicture instead.
    if (auto path = findGameFile(e.gameDir, name)) loadBmpFile(s, *path);
    return s;
}

void saveGameBmp(Engine& e, const Surface& s, const std::string& name) {
    // An empty surface writes nothing.
    if (s.hasPicture()) saveBmp(s, gamePathForWrite(e.gameDir, name));
}

void makeOutFolder(Engine& e) {
    std::error_code ignored;
    // The "out" folder must exist before the render commands save into "out\…". Errors are
    // ignored, and the save follows either way.
    std::filesystem::create_directories(gamePathForWrite(e.gameDir, "out"), ignored);
}

void cmd_getscreenshot(Engine& e) {
    const int w = e.reader.intExpr();
    e.reader.expectComma();
    const int h = e.reader.intExpr();
    const ClipRect whole = wholeScreen(e);
    e.scene.screenshot.createBlank(w, h);
    // The clip rectangle is inclusive, so the source size is right + 1 by bottom + 1; a right of
    // 639 gives a width of 640.
    stretchSmooth(e.gfx.displaySurface, {0, 0, whole.right + 1, whole.bottom + 1}, e.scene.screenshot, {0, 0, w, h});
}

void cmd_savescreenshot(Engine& e) {
    saveGameBmp(e, e.scene.screenshot, e.reader.strExpr());
    // savescreenshot drops the picture after saving. savescreenshot2 keeps it, so it can be saved
    // again.
    e.scene.screenshot.reset();
}

void cmd_savescreenshot2(Engine& e) { saveGameBmp(e, e.scene.screenshot, e.reader.strExpr()); }

void cmd_deletescreenshot(Engine& e) { e.scene.screenshot.reset(); }

void saveRendersPicture(Engine& e, const Surface& black, const Surface& white, bool trim, const std::string& out) {
    Surface result;
    // A missing render, or renders of different sizes, saves nothing.
    if (!transparencyFromRenders(black, white, trim, result)) return;
    makeOutFolder(e);
    saveGameBmp(e, result, out);
}

void cmd_bw2a(Engine& e) {
    const std::string name = e.reader.strExpr();
    // The renders are name + "_b.bmp" and name + "_w.bmp". The result is trimmed and saved as
    // out\name.bmp.
    saveRendersPicture(e, loadGameBmp(e, name + "_b.bmp"), loadGameBmp(e, name + "_w.bmp"), true,
                       "out\\" + name + ".bmp");
}

void cmd_bw2a2(Engine& e) {
    const std::string name = e.reader.strExpr();
    const Surface black = loadGameBmp(e, name + "_b.bmp");
    Surface white;
    // The white render is built as an all-white picture of the black one's size. If the black
    // render is missing, transparencyFromRenders rejects it and nothing is saved.
    white.createBlank(black.image.width, black.image.height);
    white.fill(0, 0, black.image.width, black.image.height, 0xFFFFFF);
    saveRendersPicture(e, black, white, true, "out\\" + name + ".bmp");
}

void cmd_bw2a3(Engine& e) {
    const std::string name = e.reader.strExpr();
    saveRendersPicture(e, loadGameBmp(e, "b\\" + name), loadGameBmp(e, "w\\" + name), false, "out\\" + name);
}

void cmd_bmpcut(Engine& e) {
    const std::string tag = e.reader.strExpr();
    e.reader.expectComma();
    const int columns = e.reader.intExpr();
    e.reader.expectComma();
    const int rows = e.reader.intExpr();
    Surface picture;
    loadImage(e, picture, tag);
    // The checks on columns and rows keep the divisions below from dividing by zero.
    if (!picture.hasPicture() || columns <= 0 || rows <= 0) return;
    // Integer division drops any remainder pixels at the right and bottom. For example, a width of
    // 100 cut into 3 columns gives pieces 33 wide.
    const int pw = picture.drawnCellWidth() / columns, ph = picture.image.height / rows;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            Surface piece;
            piece.createBlank(pw, ph);
            piece.copyFrom(0, 0, pw, ph, picture, i * pw, j * ph);
            // Names combine the tag and both indices; tag "a.bmp" with i = 1 and j = 0 gives
            // "_a.bmp10.bmp".
            saveGameBmp(e, piece, "_" + tag + std::to_string(i) + std::to_string(j) + ".bmp");
        }
    }
}

void cmd_chainbmp(Engine& e) {
    const Surface added = trueColourCopy(loadGameBmp(e, e.reader.strExpr()));
    // The first call with no out.bmp present just saves the added picture as out.bmp.
    if (!added.hasPicture()) return;
    const Surface strip = trueColourCopy(loadGameBmp(e, "out.bmp"));
    if (!strip.hasPicture()) {
        saveGameBmp(e, added, "out.bmp");
        return;
    }
    Surface joined;
    // The strip is joined to the right of out.bmp at the added picture's height. The old strip is
    // also copied at that height.
    joined.createBlank(strip.image.width + added.image.width, added.image.height);
    joined.copyFrom(0, 0, strip.image.width, added.image.height, strip, 0, 0);
    joined.copyFrom(strip.image.width, 0, added.image.width, added.image.height, added, 0, 0);
    saveGameBmp(e, joined, "out.bmp");
}

// The picture of a GIF file, or of any file the image loader reads.
Surface loadConvertible(Engine& e, const std::string& name) {
    Surface picture;
    const auto path = findGameFile(e.gameDir, name);
    DecodedPicture gif;
    // GIF decoding is tried first. Its rows are tightly packed 3 bytes per pixel, and the loop
    // stops if the blank could not be made.
    if (path && decodeGifFile(*path, gif)) {
        picture.createBlank(gif.width, gif.height);
        for (int y = 0; y < gif.height && picture.hasPicture(); ++y)
            std::copy_n(&gif.bgr[static_cast<size_t>(y) * gif.width * 3], static_cast<size_t>(gif.width) * 3,
                        picture.image.row(y));
        return picture;
    }
    // Otherwise the name is treated as an image tag, so loadImage reports its own errors.
    loadImage(e, picture, name);
    return picture;
}

void cmd_convgif(Engine& e) {
    const Surface picture = loadConvertible(e, e.reader.strExpr());
    Surface& bg = e.gfx.bgSurface;
    // The background's tag is saved before the copy and put back after it.
    const std::string tag = bg.tag;
    bg.copyFrom(0, 0, picture.drawnCellWidth(), picture.image.height, picture, 0, 0);
    bg.tag = tag;
}

void cmd_createdummy(Engine& e) {
    const std::string name = e.reader.strExpr();
    Surface picture;
    picture.createBlank(640, 480);
    picture.fill(0, 0, 640, 480, 0xFFFFFF);
    // The name is drawn onto a 640×480 white page and saved under that same name.
    drawFontText(e, picture, {0, 0, 639, 479}, sj("ＭＳ ゴシック"), 0, 180, 50, 100, 1000, 0, 0xFFFFFF, name);
    saveGameBmp(e, picture, name);
}

void cmd_grptest(Engine& e) {
    const std::string tag = e.reader.strExpr();
    Surface picture;
    loadImage(e, picture, tag);
    if (!picture.hasPicture()) return;
    // The displayed area is capped at 640×480 and is inclusive at the right and bottom.
    const ClipRect shown{0, 0, std::min(639, wholeScreen(e).right), std::min(479, wholeScreen(e).bottom)};
    e.frame.showFrom(trueColourCopy(picture), shown);
    // The 24-bit copy lets paletted pictures be counted too.
    const DifferenceHistogram counts = differenceHistogram(trueColourCopy(picture));
    std::string text = "\"" + tag + "\" " + sj("解析結果") + "\r\n";
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        // Index i is turned back into difference i - 255, so index 255 prints as "0". Empty counts
        // are skipped.
        text += std::to_string(int(i) - 255) + " = " + std::to_string(counts[i]) + "\r\n";
    }
    replaceFile(gamePathForWrite(e.gameDir, "out.txt"), text);
}

void cmd_sp_rgb_gradation(Engine& e) {
    int v[11];
    for (int i = 0; i < 11; ++i) {
        if (i > 0) e.reader.expectComma();
        v[i] = e.reader.intExpr();
    }
    // Three consecutive arguments are packed into 0xRRGGBB using the low byte of each. For
    // example, 255, 128, 0 gives 0xFF8000.
    auto rgb = [&](int at) { return uint32_t(v[at] & 0xFF) << 16 | uint32_t(v[at + 1] & 0xFF) << 8 | uint32_t(v[at + 2] & 0xFF); };
    // The arguments are sprite number, from RGB, to RGB, key RGB and mask value. A sprite number
    // of -1 targets the text window picture instead of a sprite.
    if (v[0] == -1) {
        Surface* picture = textWindowPicture(e);
        if (!picture || !picture->hasPicture()) return;
        keyColourGradient(*picture, rgb(1), rgb(4), rgb(7), v[10]);
        const ClipRect r = textWindowRect(e);
        addDirty(e, r.left, r.top, r.right, r.bottom);
        return;
    }
    Sprite& sprite = spriteAt(e, v[0]);
    // Undefined or empty sprites are ignored.
    if (!sprite.defined() || !sprite.surface.hasPicture()) return;
    keyColourGradient(sprite.surface, rgb(1), rgb(4), rgb(7), v[10]);
    addSpriteDirty(e, v[0]);
}

// Maps each script command name to its handler; imageUtilityCommands exposes the table.
const CommandSpec kCommands[] = {
    {"getscreenshot", cmd_getscreenshot},
    {"savescreenshot", cmd_savescreenshot},
    {"savescreenshot2", cmd_savescreenshot2},
    {"deletescreenshot", cmd_deletescreenshot},
    {"bw2a", cmd_bw2a},
    {"bw2a2", cmd_bw2a2},
    {"bw2a3", cmd_bw2a3},
    {"bmpcut", cmd_bmpcut},
    {"chainbmp", cmd_chainbmp},
    {"convgif", cmd_convgif},
    {"createdummy", cmd_createdummy},
    {"grptest", cmd_grptest},
    {"sp_rgb_gradation", cmd_sp_rgb_gradation},
};

}  // namespace

std::span<const CommandSpec> imageUtilityCommands() { return kCommands; }

}  // namespace vm

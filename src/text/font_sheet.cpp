/*
 * Renders each of the 57 sheet characters side by side into one grayscale coverage buffer, one
 * cell w pixels wide per character. It then copies that coverage into all three channels of a
 * 24-bit surface and saves it as testfont.bmp in the game directory. Sizes that are not positive
 * or are too large return without writing anything.
 */
#include "text/font_sheet.h"

#include <cstring>
#include <vector>

#include "engine.h"
#include "graphics/bmp_file.h"
#include "platform/common/sjis.h"

namespace vm {

namespace {
constexpr char kSheetCharacters[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'.?!+-=*/<>[]^\\%&$\":";
// sizeof counts the terminating NUL, hence the minus one.
constexpr int kSheetCount = sizeof kSheetCharacters - 1;
static_assert(kSheetCount == 57);
}  // namespace

void writeFontSheet(Engine& e, const std::string& face, int w, int h) {
    // The width product is taken in 64 bits so w * 57 cannot overflow before the size check; for
    // example, w = 40 and h = 40 give a 2280 × 40 sheet.
    if (w <= 0 || h <= 0 || !pictureSizeAllowed(int64_t(w) * kSheetCount, h, 24)) return;
    const int width = w * kSheetCount;
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * h, 0);
    GrayCanvas canvas{coverage.data(), width, h, width};
    // The characters are half-width: the font's width is the cell width.
    const FontSpec spec{sjisToUtf8(face), h, w, false, false};
    for (int k = 0; k < kSheetCount; ++k)
        e.text.fonts.drawChar(spec, static_cast<unsigned char>(kSheetCharacters[k]), canvas, k * w, 0);
    Surface sheet;
    sheet.createBlank(width, h);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = sheet.image.row(y);
        const uint8_t* src = coverage.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) std::memset(row + 3 * x, src[x], 3);
    }
    saveBmp(sheet, e.gameDir + "/testfont.bmp");
}

}  // namespace vm

// Pictures: the pixel buffer (DibImage) and the record that says how to draw
// it (Surface). Every picture of the engine — screen buffers, background,
// standing characters, sprites, buttons, cursors — is a Surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vm {

// How a surface's transparent parts are found. The numbers are stored in
// save files.
enum class TransMode : int { leftTop = 0, alpha = 1, key = 2, copy = 3, rightTop = 4 };

// Inclusive rectangle: left..right, top..bottom.
struct ClipRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Bytes of one stored row: rows are padded to a multiple of 4 bytes.
inline int strideFor(int width, int bitCount) {
    return static_cast<int>(((static_cast<int64_t>(bitCount) * width + 31) / 32) * 4);
}

// Entries of the colour table a depth implies (0 for 16, 24 and 32 bits).
inline int paletteCountFor(int bitCount) {
    return bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
}

// A bottom-up bitmap as it would be stored in a BMP file: rows from the
// bottom of the picture up, each `stride` bytes; 24-bit pixels are B, G, R;
// paletted pixels index `palette` (4 bytes an entry: B, G, R, reserved).
struct DibImage {
    int width = 0, height = 0;
    int bitCount = 0;
    int stride = 0;
    int paletteCount = 0;
    uint32_t clrUsed = 0;  // colour-table entries a saved file carries (0: all)
    int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    std::vector<uint8_t> palette;  // paletteCount × 4 bytes
    std::vector<uint8_t> bits;     // imageBytes() bytes

    size_t imageBytes() const { return static_cast<size_t>(stride) * static_cast<size_t>(height); }
    // First byte of the row shown at y (0 = top).
    uint8_t* row(int y) { return bits.data() + static_cast<size_t>(height - 1 - y) * stride; }
    const uint8_t* row(int y) const { return bits.data() + static_cast<size_t>(height - 1 - y) * stride; }
};

struct Surface {
    std::string tag;  // image tag of the last load; empty when not loaded from a tag
    uint32_t animStartTime = 0;
    int animStep = 1;
    int keyRed = 0, keyGreen = 0, keyBlue = 0;  // mode key, 24-bit pictures
    int keyIndex = 0;                           // mode key, 8-bit pictures
    DibImage image;
    bool premultiplied = false;  // mode alpha: the colour half already carries its coverage
    TransMode mode = TransMode::copy;
    int alpha = -1;  // -1: opaque; otherwise 0..255
    int cell = 0;
    int cellCount = 1;
    int cellInterval = 0;  // ms per cell; -1: per-cell times in cellTimes
    std::vector<int> cellTimes;
    int animMode = 0;

    static constexpr int kNoAutoAdvance = 0xFFFFFF;  // cellInterval of animation mode 3

    bool hasPicture() const { return !image.bits.empty(); }
    int fullCellWidth() const { return cellCount > 0 ? image.width / cellCount : 0; }
    // Width drawn per cell: in mode alpha the right half of a cell is its mask.
    int drawnCellWidth() const { return mode == TransMode::alpha ? fullCellWidth() / 2 : fullCellWidth(); }

    // Frees the picture and returns every field to its empty state.
    void reset();
    // Reset, then a picture of that size, all pixels zero.
    void createBlank(int width, int height, int bitCount = 24);
    // Fills left..right-1, top..bottom-1 with 0xRRGGBB (24-bit pictures);
    // the picture is no longer the one its tag names, so the tag is cleared.
    void fill(int left, int top, int right, int bottom, uint32_t rgb);
    // Copies a width × height block of `src` at (srcX, srcY) to (x, y),
    // clipped to both pictures; paletted sources are looked up.
    void copyFrom(int x, int y, int width, int height, const Surface& src, int srcX, int srcY);
    // Every byte b inside becomes 255 - b (24-bit pictures).
    void invertRegion(const ClipRect& rect);
    // Monochrome: grey g = (B + G + R) / 3, then each channel = g × tint / 255.
    void toneRegion(const ClipRect& rect, int tintRed, int tintGreen, int tintBlue);
};

// The screen size; sprite draws are clipped against it as well as against
// their destination.
struct ScreenSize {
    int width = 640, height = 480;
};

// Largest picture the engine agrees to hold: a memory budget, so that tall
// credits rolls and long strips of cells load while a damaged header cannot
// ask for gigabytes. The side bound only keeps a row's bit count in an int.
constexpr int kMaxPictureSide = (INT32_MAX - 31) / 32;
constexpr size_t kMaxPictureBytes = size_t(256) << 20;

// Whether a picture of this size and depth may be allocated.
bool pictureSizeAllowed(int64_t width, int64_t height, int bitCount);

// A read-only look at a 24-bit surface for presenting it.
PixelView pixelView(const Surface& s);

}  // namespace vm

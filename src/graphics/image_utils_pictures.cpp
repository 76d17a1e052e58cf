// Picture arithmetic of the image utilities: transparency pictures from two
// renders, the difference histogram, the key-colour gradient.
#include <algorithm>

#include "graphics/image_utils.h"

namespace vm {

Surface trueColourCopy(const Surface& s) {
    Surface copy;
    // Depths other than 24 and 8 give an empty copy.
    if (!s.hasPicture() || (s.image.bitCount != 24 && s.image.bitCount != 8)) return copy;
    copy.createBlank(s.image.width, s.image.height);
    copy.copyFrom(0, 0, s.image.width, s.image.height, s, 0, 0);
    return copy;
}

namespace {

// Mask byte of one pixel: 0 where both renders agree, else how much brighter
// the white render is (the light that came through).
uint8_t maskByte(const uint8_t* b, const uint8_t* w) {
    // Identical pixels are opaque (0). Otherwise the result is the mean channel gain, clamped.
    // Black (10,10,10) against white (250,250,250) gives 240, and (0,0,0) against (255,255,255)
    // gives 255.
    if (b[0] == w[0] && b[1] == w[1] && b[2] == w[2]) return 0;
    const int value = (w[0] + w[1] + w[2] - b[0] - b[1] - b[2]) / 3;
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

bool columnTransparent(const DibImage& mask, int x) {
    for (int y = 0; y < mask.height; ++y)
        if (mask.row(y)[3 * x] != 255) return false;
    return true;
}

bool rowTransparent(const DibImage& mask, int y) {
    const uint8_t* row = mask.row(y);
    for (int x = 0; x < mask.width; ++x)
        if (row[3 * x] != 255) return false;
    return true;
}

}  // namespace

bool transparencyFromRenders(const Surface& black, const Surface& white, bool trim, Surface& out) {
    // Both renders are copied to 24 bits so that paletted renders work, and the size is taken from
    // the black copy.
    const Surface b = trueColourCopy(black), w = trueColourCopy(white);
    const int width = b.image.width, height = b.image.height;
    if (!b.hasPicture() || !w.hasPicture() || w.image.width != width || w.image.height != height) return false;
    Surface mask;
    mask.createBlank(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t *pb = b.image.row(y), *pw = w.image.row(y);
        uint8_t* pm = mask.image.row(y);
        for (int x = 0; x < width; ++x, pb += 3, pw += 3, pm += 3) pm[0] = pm[1] = pm[2] = maskByte(pb, pw);
    }
    int side = 0, top = 0;
    // A column is dropped only in pairs, when both the left column and its mirror are fully
    // transparent. Keeping side below width / 2 stops the pairs from crossing. Rows are trimmed
    // only from the top.
    if (trim) {
        while (side < width / 2 && columnTransparent(mask.image, side) &&
               columnTransparent(mask.image, width - 1 - side))
            ++side;
        while (top < height && rowTransparent(mask.image, top)) ++top;
    }
    const int keptWidth = width - 2 * side, keptHeight = height - top;
    // A render that is transparent everywhere trims to nothing and gives false.
    if (keptWidth <= 0 || keptHeight <= 0) return false;
    // For example, a width of 100 with side 10 keeps 80 columns: out is 160 wide, the black
    // render's colours on the left and the mask on the right.
    out.createBlank(2 * keptWidth, keptHeight);
    out.copyFrom(0, 0, keptWidth, keptHeight, b, side, top);
    out.copyFrom(keptWidth, 0, keptWidth, keptHeight, mask, side, top);
    return out.hasPicture();
}

DifferenceHistogram differenceHistogram(const Surface& picture) {
    DifferenceHistogram counts{};
    const DibImage& img = picture.image;
    if (!picture.hasPicture() || img.bitCount != 24) return counts;
    for (int channel = 0; channel < 3; ++channel) {
        // `previous` carries across rows and is reset only per channel. Values 10 then 7 give
        // differences 10 and -3, counted at indices 265 and 252.
        int previous = 0;
        for (int y = 0; y < img.height; ++y) {
            const uint8_t* p = img.row(y) + channel;
            for (int x = 0; x < img.width; ++x, p += 3) {
                // Differences range from -255 to 255, so the index stays within 0..510.
                ++counts[static_cast<size_t>(*p - previous + 255)];
                previous = *p;
            }
        }
    }
    return counts;
}

namespace {

// Channel value at row k of a span: from a (k = 0) to b (k = span).
uint8_t gradientChannel(uint32_t a, uint32_t b, int shift, int k, int span) {
    const int from = (a >> shift) & 0xFF, to = (b >> shift) & 0xFF;
    if (span == 0) return static_cast<uint8_t>(from);
    // Linear integer interpolation; going from 0 to 255 over a span of 2, row 1 gets 127.
    return static_cast<uint8_t>((int64_t(from) * (span - k) + int64_t(to) * k) / span);
}

bool isKey(const uint8_t* p, uint32_t key) {
    // Pixel bytes are B, G, R, while the key is 0xRRGGBB.
    return p[0] == (key & 0xFF) && p[1] == ((key >> 8) & 0xFF) && p[2] == ((key >> 16) & 0xFF);
}

}  // namespace

void keyColourGradient(Surface& s, uint32_t from, uint32_t to, uint32_t key, int maskValue) {
    DibImage& img = s.image;
    if (!s.hasPicture() || img.bitCount != 24) return;
    // Only the first drawn cell is searched and painted.
    const int cw = std::min(s.drawnCellWidth(), img.width);
    int first = -1, last = -1;
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = img.row(y);
        for (int x = 0; x < cw; ++x) {
            if (!isKey(row + 3 * x, key)) continue;
            if (first < 0) first = y;
            last = y;
            // One key pixel is enough to mark a row, so the rest of the row is skipped.
            break;
        }
    }
    if (first < 0) return;
    // The gradient runs from the first to the last row holding a key pixel. Rows in between are
    // coloured only where they hold key pixels.
    const int span = last - first;
    const uint8_t mask = static_cast<uint8_t>(std::clamp(maskValue, 0, 255));
    for (int k = 0; k <= span; ++k) {
        uint8_t* row = img.row(first + k);
        const uint8_t colour[3] = {gradientChannel(from, to, 0, k, span), gradientChannel(from, to, 8, k, span),
                                   gradientChannel(from, to, 16, k, span)};
        for (int x = 0; x < cw; ++x) {
            uint8_t* p = row + 3 * x;
            if (!isKey(p, key)) continue;
            p[0] = colour[0];
            p[1] = colour[1];
            p[2] = colour[2];
            // The mask pixel sits one drawn cell to the right and is written only when that falls
            // inside the picture.
            if (x + s.drawnCellWidth() < img.width) {
                uint8_t* m = p + 3 * s.drawnCellWidth();
                m[0] = m[1] = m[2] = mask;
            }
        }
    }
}

}  // namespace vm

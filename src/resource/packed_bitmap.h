// The packed bitmap: the picture format of archive entries of type 1 and of
// loose ".spb" files, each colour channel a walk of small deltas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vm {

// A decoded 24-bit picture: rows bottom-up, bytes B G R, each row `stride`
// bytes (4-byte aligned), the layout of a 24-bit surface.
struct Bitmap24 {
    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> pixels;

    static int strideFor(int width) { return (width * 3 + 3) / 4 * 4; }
    // Blank picture of the given size.
    static Bitmap24 blank(int width, int height);
    // Pointer to the first byte of row y counted from the top.
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(height - 1 - y) * stride; }
    const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(height - 1 - y) * stride; }
};

// The largest picture a packed bitmap may describe. The format allows 65535
// by 65535, and a short stream still "decodes" (missing bits read as 1), so
// a damaged header alone could ask for gigabytes.
constexpr uint64_t kMaxPackedPixels = uint64_t{64} * 1024 * 1024;

// False (and `out` empty) when the sizes are absurd or the data too short
// for its header; otherwise fills the whole picture. A picture with no
// pixels (width or height zero) is refused too: there is nothing to show and
// the callers would have to special-case an empty surface.
bool decodePackedBitmap(const uint8_t* data, size_t size, Bitmap24& out);

// The same decode without the paths the processor is asked about at run
// time (BMI2, SSSE3): the reference the tests hold those paths to.
bool decodePackedBitmapBaseline(const uint8_t* data, size_t size, Bitmap24& out);

// The packed form of `picture`, which decodePackedBitmap gives back pixel for
// pixel. Empty when the picture cannot be packed (no pixels, a side beyond
// 65535, or more than kMaxPackedPixels).
std::vector<uint8_t> encodePackedBitmap(const Bitmap24& picture);

}  // namespace vm

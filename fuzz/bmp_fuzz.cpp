// BMP loading from untrusted bytes, then every draw of whatever loaded.
#include <cstddef>
#include <cstdint>

#include "graphics/bmp_file.h"
#include "graphics/draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vm;
    Surface s;
    if (!loadBmpMemory(s, data, size)) return 0;
    if (s.image.imageBytes() > (size_t(1) << 16)) return 0;  // drawing big pictures only slows the search
    Surface dst;
    dst.createBlank(24, 16);
    // The first bytes pick cells and alpha so the draws see varied settings.
    s.cellCount = 1 + data[0] % 3;
    s.cell = data[1] % 4;
    s.alpha = size > 60 ? data[60] - 1 : -1;
    for (TransMode mode : {TransMode::leftTop, TransMode::alpha, TransMode::key, TransMode::copy,
                           TransMode::rightTop}) {
        s.mode = mode;
        s.premultiplied = data[2] & 1;
        drawSurface(s, dst, nullptr, -2, -3, {20, 12});
        drawScaledRotated(s, dst, 10, 8, 50 + data[3], 150, data[4] * 3);
    }
    drawAffine(s, dst, 12, 8, 700, 300, -200, 900);
    return 0;
}

/*
 * Clips a presentation rectangle to window and frame, and writes flushed lines to stdout.
 */
#include "platform/common/output.h"

#include <algorithm>
#include <cstdio>

namespace vm {

Rect clipPresentArea(const Rect& area, int windowWidth, int windowHeight, const PixelView& frame) {
    int left = std::max(area.x, 0);
    int top = std::max(area.y, 0);
    // Area x=-5, w=20 gives left 0 and right 15 unless the window or frame is narrower.
    int right = std::min({area.x + area.w, windowWidth, frame.width});
    int bottom = std::min({area.y + area.h, windowHeight, frame.height});
    if (left >= right || top >= bottom) return Rect{};
    return Rect{left, top, right - left, bottom - top};
}

void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace vm

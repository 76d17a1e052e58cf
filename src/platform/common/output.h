// Small helpers both backends share.
#pragma once

#include <string>

#include "platform/platform.h"

namespace vm {

// The part of `area` that lies inside both a window of the given size and
// `frame`; empty when nothing does.
Rect clipPresentArea(const Rect& area, int windowWidth, int windowHeight, const PixelView& frame);

// Writes `line` and a line end to stdout and flushes, so that a reader of a
// pipe sees each transcript line when it happens.
void printLine(const std::string& line);

}  // namespace vm

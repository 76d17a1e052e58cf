// Three channel planes into one row of B G R pixels: the last step of the
// packed-bitmap decoder, whose channels come one after the other.
#pragma once

#include <cstdint>

namespace vm {

// out[3x + c] = plane c at x, or at width - 1 - x when `reversed` (the rows
// the serpentine walk runs right to left).
void interleaveRow(uint8_t* out, const uint8_t* blue, const uint8_t* green, const uint8_t* red, int width,
                   bool reversed);

// The same without the vector path chosen at run time, for the tests.
void interleaveRowBaseline(uint8_t* out, const uint8_t* blue, const uint8_t* green, const uint8_t* red, int width,
                           bool reversed);

}  // namespace vm

// Running sums of delta codes: the values of a packed-bitmap channel from
// the small codes its groups store.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vm {

// Each of the `count` codes at p, m = 0, 1, 2, 3, 4 ... standing for
// 0, +1, -1, +2, -2 ... (modulo 256), becomes the running value, starting
// from v; returns the last value (v when count is 0). `wide` lets the
// processor's AVX2 path run where it has one.
uint8_t sumDeltaCodes(uint8_t* p, size_t count, uint8_t v, bool wide);

}  // namespace vm

// Reading, parsing and advancing local dates and times of day.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace vm {

// The real local date and time.
WallClock localWallClock();

// "YYYY-MM-DDTHH:MM:SS" (a real calendar date, years 1970 to 9999); nothing
// for anything else.
std::optional<WallClock> parseWallClock(std::string_view text);

// `start` moved on by `seconds`, across days, months and years.
WallClock advanceWallClock(const WallClock& start, uint64_t seconds);

}  // namespace vm

/*
 * Reads the local date and time, parses the strict "YYYY-MM-DDTHH:MM:SS" form into a WallClock,
 * and moves a WallClock forward by whole seconds. std::chrono calendar types handle date validity
 * and day arithmetic.
 */
#include "platform/common/wall_clock.h"

#include <chrono>
#include <ctime>

namespace vm {

namespace {

// Reads count decimal digits starting at text[at] and fails on any non-digit. The caller has
// already checked the length, so no index runs past the end.
bool readDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

WallClock localWallClock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the local struct rather than the shared static buffer that std::localtime
    // returns.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<WallClock> parseWallClock(std::string_view text) {
    // Positions of the separators in "YYYY-MM-DDTHH:MM:SS".
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    WallClock c;
    if (!readDigits(text, 0, 4, c.year) || !readDigits(text, 5, 2, c.month) || !readDigits(text, 8, 2, c.day) ||
        !readDigits(text, 11, 2, c.hour) || !readDigits(text, 14, 2, c.minute) || !readDigits(text, 17, 2, c.second))
        return std::nullopt;
    using namespace std::chrono;
    // ok() rejects impossible dates such as 2023-02-29 or 2024-04-31. The time fields are bounded
    // separately, so a leap second ":60" is refused.
    year_month_day date{year{c.year}, month{static_cast<unsigned>(c.month)}, day{static_cast<unsigned>(c.day)}};
    if (c.year < 1970 || !date.ok() || c.hour > 23 || c.minute > 59 || c.second > 59) return std::nullopt;
    return c;
}

WallClock advanceWallClock(const WallClock& start, uint64_t seconds) {
    using namespace std::chrono;
    sys_days startDay{year_month_day{year{start.year}, month{static_cast<unsigned>(start.month)},
                                     day{static_cast<unsigned>(start.day)}}};
    // Time of day in seconds plus the step. For example, 23:59:30 plus 45 s gives 86415, which is
    // one day on at 00:00:15.
    uint64_t total = static_cast<uint64_t>(start.hour) * 3600 + start.minute * 60 + start.second + seconds;
    // Adding whole days to sys_days carries over month and year ends correctly.
    year_month_day date{startDay + days{static_cast<int64_t>(total / 86400)}};
    uint64_t inDay = total % 86400;
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(inDay / 3600),
            static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60)};
}

}  // namespace vm

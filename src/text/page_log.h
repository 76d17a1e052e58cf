// The log of shown pages that the lookback reads: the page being shown and
// the most recent finished pages, byte for byte with their layout marks.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace vm {

struct PageLog {
    static constexpr size_t kPageBytes = 5000;

    bool logging = true;
    std::string currentPage;  // never longer than kPageBytes - 1 (room for the terminator)
    bool pageEnded = false;
    std::deque<std::string> pages;  // finished pages, oldest first
    int maxPages = 16;

    // Appends to the current page; what does not fit is dropped.
    void append(std::string_view bytes);
    // Closes the current page into `pages` (the oldest beyond maxPages goes).
    void endPage();
    void clear();
    // 0: the current page; n >= 1: the n-th most recent finished page; empty when missing.
    std::string pageText(int n) const;
};

}  // namespace vm

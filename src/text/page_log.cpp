/*
 * Keeps the page text that the lookback reads. append grows the current page up to its byte limit.
 * endPage moves a non-empty page into the history and trims the oldest pages past maxPages.
 * pageText counts back from the newest finished page.
 */
#include "text/page_log.h"

namespace vm {

void PageLog::append(std::string_view bytes) {
    if (!logging) return;
    pageEnded = false;
    // A page is cut at the buffer's size rather than overrunning it.
    size_t room = kPageBytes - 1 - currentPage.size();
    currentPage.append(bytes.substr(0, room));
}

void PageLog::endPage() {
    if (!logging || pageEnded) return;
    pageEnded = true;
    if (currentPage.empty()) return;
    pages.push_back(std::move(currentPage));
    currentPage.clear();
    while (maxPages >= 0 && static_cast<int>(pages.size()) > maxPages) pages.pop_front();
}

void PageLog::clear() {
    pages.clear();
    currentPage.clear();
}

std::string PageLog::pageText(int n) const {
    if (n == 0) return currentPage;
    if (n < 0 || n > static_cast<int>(pages.size())) return {};
    // Counts back from the end: n = 1 gives pages.back(), and n = pages.size() gives the oldest
    // page kept.
    return pages[pages.size() - n];
}

}  // namespace vm

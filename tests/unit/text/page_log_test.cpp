/*
 * Tests the page log's page count, per-page byte limit and off switch, and the look-ahead that
 * collects double-byte characters and notices a following wait.
 */
#include <gtest/gtest.h>

#include "text/kinsoku.h"
#include "text/page_log.h"

namespace vm::test {
namespace {

TEST(PageLog, KeepsTheNewestPagesAndEndsEachOnce) {
    PageLog log;
    for (int i = 1; i <= 17; ++i) {
        log.append("p" + std::to_string(i));
        log.endPage();
        log.endPage();  // a second end finds the page ended
    }
    // Seventeen pages are appended but only the newest sixteen are kept, so p1 is gone.
    EXPECT_EQ(log.pages.size(), 16u);
    // pageText counts back from 1 as the newest ended page; 0 is the current page, empty after
    // endPage, and 17 is past the kept pages.
    EXPECT_EQ(log.pageText(1), "p17");
    EXPECT_EQ(log.pageText(16), "p2");
    EXPECT_EQ(log.pageText(17), "");
    EXPECT_EQ(log.pageText(0), "");
}

TEST(PageLog, StopsAtItsBufferAndWhileOff) {
    PageLog log;
    log.append(std::string(6000, 'a'));
    // A 6000-byte append stops one byte short of kPageBytes.
    EXPECT_EQ(log.currentPage.size(), PageLog::kPageBytes - 1);
    log.clear();
    log.logging = false;
    log.append("x");
    log.endPage();
    EXPECT_EQ(log.currentPage, "");
    EXPECT_TRUE(log.pages.empty());
}

TEST(Kinsoku, LookAheadCollectsDoubleByteCharactersAndWaits) {
    LookAhead a = lookAhead("a\x82\xa0#ffffff\x82\xa2@", 0);
    // Single bytes and the colour tag are skipped, and each byte pair is joined into one 16-bit
    // value, first byte high.
    EXPECT_EQ(a.chars, (std::vector<uint16_t>{0x82a0, 0x82a2}));
    EXPECT_FALSE(a.waitFollows);
    EXPECT_TRUE(lookAhead("  @\x82\xa0", 0).waitFollows);
    // Two hundred single bytes put the pair past the 128-byte look-ahead window, so nothing is
    // collected.
    EXPECT_TRUE(lookAhead(std::string(200, 'a') + "\x82\xa0", 0).chars.empty());  // beyond 128 bytes
}

}  // namespace
}  // namespace vm::test

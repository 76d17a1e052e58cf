// The byte formats of this subsystem on their own: the save stream, the log
// files, slot texts and saved script positions.
#include <gtest/gtest.h>

#include <string>

#include "persist/log_file.h"
#include "persist/persist.h"
#include "persist/save_snapshot.h"
#include "persist/save_stream.h"

namespace vm {

TEST(SaveStream, WritesLittleEndianIntsAndNulTerminatedStrings) {
    SaveStream out = SaveStream::forWriting();
    int32_t a = -2, b = 0x01020304;
    std::string s = "ab";
    out.io(a);
    out.io(s);
    out.io(b);
    EXPECT_EQ(out.bytes(), std::string("\xFE\xFF\xFF\xFF" "ab\0" "\x04\x03\x02\x01", 11));
}

TEST(SaveStream, ReadingPastTheEndGivesZeroAndEmpty) {
    struct Case { std::string bytes; int32_t first; std::string text; int32_t last; } cases[] = {
        {std::string("\x05\0\0\0" "xy\0" "\x07\0\0\0", 11), 5, "xy", 7},
        {std::string("\x05\0\0\0" "xy\0" "\x07\0", 9), 5, "xy", 0},  // half an int
        {std::string("\x05\0\0\0" "xy", 6), 5, "xy", 0},             // string without its NUL
        {std::string("\x05\0", 2), 0, "", 0},
        {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        SaveStream in = SaveStream::forReading(c.bytes);
        int32_t first = -1, last = -1;
        std::string text = "old";
        in.io(first);
        in.io(text);
        in.io(last);
        EXPECT_EQ(first, c.first) << c.bytes.size();
        EXPECT_EQ(text, c.text) << c.bytes.size();
        EXPECT_EQ(last, c.last) << c.bytes.size();
    }
}

TEST(SaveStream, DamagedCountsAreBounded) {
    // A gosub depth of two billion and a backlog count far beyond the data.
    SaveStream in = SaveStream::forReading(std::string("\xFF\xFF\xFF\x7F", 4));
    SaveSnapshot snap;
    serialiseSnapshot(in, snap, 200);
    SaveTail tail;
    SaveStream tailIn = SaveStream::forReading(std::string("\xFF\xFF\xFF\x7F" "a\0", 6));
    serialiseTail(tailIn, tail);
    EXPECT_LE(snap.gosub.size(), 1000u);
    EXPECT_EQ(tail.backlog, std::vector<std::string>({"a", ""}));
}

TEST(NameLogFile, ScramblesEntriesBetweenQuotes) {
    const std::string bytes = encodeNameLog({"AB", "C\\D"});
    const char a = 'A' ^ 0x5A, b = 'B' ^ 0x5A, c = 'C' ^ 0x5A, s = '\\' ^ 0x5A, d = 'D' ^ 0x5A;
    EXPECT_EQ(bytes, std::string("2\n\"") + a + b + "\"\"" + c + s + d + "\"");
    EXPECT_EQ(decodeNameLog(bytes, 100), (std::vector<std::string>{"AB", "C\\D"}));
}

TEST(NameLogFile, DamagedFilesGiveWhatTheyHold) {
    struct Case { std::string bytes; std::vector<std::string> entries; } cases[] = {
        {"", {}},
        {"-3\n\"\x1b\"", {}},
        {"2\n\"\x1b\"", {"A"}},              // the count promises more than there is
        {"1\n\"\x1b", {"A"}},                // no closing quote
        {"2\nxyz", {"", ""}},                // entries without quotes are empty
        {"99999999999\n\"\x1b\"", {"A"}},    // an absurd count
    };
    for (const Case& c : cases) EXPECT_EQ(decodeNameLog(c.bytes, 10), c.entries) << c.bytes;
    const std::string longEntry = "3\n\"" + std::string(600, 'a') + "\"";
    EXPECT_EQ(decodeNameLog(longEntry, 10)[0].size(), kMaxLogEntryBytes);
}

TEST(NameLogFile, EntriesThatCannotBeReadBackAreNotWritten) {
    // 'x' (0x78) scrambles to a double quote; a Shift-JIS trail byte can be 0x78.
    EXPECT_EQ(encodeNameLog({"\x82x", std::string(600, 'A'), "OK"}), std::string("1\n\"") + "\x15\x11" + "\"");
}

TEST(SlotText, IsTheQuotedTextBeforeTheFinalStar) {
    struct Case { std::string bytes, text; } cases[] = {
        {"data\"chapter\"*", "chapter"}, {"data\"\"*", ""}, {"data", ""}, {"data\"x\"", ""},
        {"*", ""}, {"\"*", ""}, {"ab\"*", ""}, {"x\"a\"b\"*", "b"},
    };
    for (const Case& c : cases) EXPECT_EQ(slotTextOf(c.bytes), c.text) << c.bytes;
}

TEST(SavedPosition, LineAndColonsSurviveEditsOfEarlierLines) {
    ScriptStore before, after;
    setScriptText(before, "a\nb:c:d\ne\n");
    setScriptText(after, "aaaa\nbbb:cc:dd\ne\n");
    const ScriptPos point = 6;  // the 'd' after the second colon
    const LinePosition where = linePositionOf(before, point);
    EXPECT_EQ(where.line, 1);
    EXPECT_EQ(where.colons, 2);
    ScriptPos restored = -1;
    ASSERT_TRUE(positionOfLine(after, where, restored));
    EXPECT_EQ(after.image[restored], 'd');
}

TEST(SavedPosition, PositionsTheScriptCannotHoldAreRefused) {
    ScriptStore s;
    setScriptText(s, "a:b\nc\n");
    struct Case { LinePosition where; bool fits; } cases[] = {
        {{0, 1}, true}, {{1, 0}, true}, {{2, 0}, true}, {{200, 0}, false},  // each of 100 files ends in a line feed
        {{0, 2}, false}, {{1, 1}, false}, {{-1, 0}, false}, {{0, -1}, false},
    };
    for (const Case& c : cases) {
        ScriptPos pos = 0;
        EXPECT_EQ(positionOfLine(s, c.where, pos), c.fits) << c.where.line << "," << c.where.colons;
    }
}

}  // namespace vm

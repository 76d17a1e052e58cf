/*
 * Tests parseInputLine one line at a time and parseInputScript over whole text. The describe
 * helpers turn a parsed entry into compact text ("time kind payload", with each event written as
 * Type:x,y,value) so each case can be compared as a single string. The accepted cases cover every
 * entry kind; the rejected ones check that the error contains a given reason. The file-level test
 * checks that comments and blank lines are skipped while line numbers still count them, and that
 * errors read "file:line: reason".
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/input_script.h"

namespace vm {
namespace {

// One event as "Type:x,y,value", the shape the expectations below use.
std::string describe(const Event& e) {
    // Indexing by the Type value assumes the enum runs from zero in exactly this order.
    static const char* names[] = {"Move", "LDown", "LUp", "RDown", "RUp", "Wheel", "KeyDown",
                                  "KeyUp", "Char", "Menu", "Close", "ConfirmedClose", "DebugClosed"};
    std::ostringstream out;
    out << names[static_cast<int>(e.type)] << ":" << e.x << "," << e.y << "," << e.value;
    return out.str();
}

std::string describe(const InputEntry& entry) {
    std::ostringstream out;
    // A next entry prints "next"; any other entry prints its time in milliseconds.
    out << (entry.whenNext ? std::string("next") : std::to_string(entry.atMs));
    switch (entry.kind) {
        case InputEntry::Kind::Answer: out << " answer " << static_cast<int>(entry.answer); break;
        case InputEntry::Kind::Type: out << " type [" << entry.text << "]"; break;
        case InputEntry::Kind::Pick: out << (entry.pickButton ? " button " : " choose ") << entry.pick; break;
        case InputEntry::Kind::Slider: out << " slider " << entry.sliderId << "=" << entry.sliderValue; break;
        case InputEntry::Kind::Events:
            for (const Event& e : entry.events) out << " " << describe(e);
            break;
    }
    return out.str();
}

// Things these cases check: tabs and extra spaces are allowed, and a '#' comment ends a line,
// except in type text. Key names ignore case, and a letter key is stored as its lowercase
// character ('Q' gives 113). Wheel notches are scaled by 120 (-3 gives -360). A trailing '\r' is
// dropped, and 4294967295, the largest 32-bit unsigned value, is a valid time.
TEST(InputScript, ParsesEveryKindOfLine) {
    struct Case {
        const char* line;
        const char* parsed;
    } cases[] = {
        {"0 click 10 20", "0 LDown:10,20,0 LUp:10,20,0"},
        {"next rclick -1 5", "next RDown:-1,5,0 RUp:-1,5,0"},
        {"150\tmove 3 4   # hover", "150 Move:3,4,0"},
        {"1 ldown 1 2", "1 LDown:1,2,0"},
        {"next slider 1006 30", "next slider 1006=30"},
        {"1 lup 1 2", "1 LUp:1,2,0"},
        {"2 wheel -3", "2 Wheel:0,0,-360"},
        {"3 key Return", "3 KeyDown:0,0,256 KeyUp:0,0,256"},
        {"3 key PAGEDOWN", "3 KeyDown:0,0,265 KeyUp:0,0,265"},
        {"3 keydown F12", "3 KeyDown:0,0,281"},
        {"3 keyup Q", "3 KeyUp:0,0,113"},
        {"3 key 7", "3 KeyDown:0,0,55 KeyUp:0,0,55"},
        {"4 char a", "4 Char:0,0,97"},
        {"4 char Space", "4 Char:0,0,32"},
        {"4 char return", "4 Char:0,0,13"},
        {"4 char Escape", "4 Char:0,0,27"},
        {"5 menu 40005", "5 Menu:0,0,40005"},
        {"6 close", "6 Close:0,0,0"},
        {"6 debugclose", "6 DebugClosed:0,0,0"},
        {"next answer YES", "next answer 2"},
        {"7 answer cancel", "7 answer 1"},
        {"next choose 2", "next choose 2"},
        {"next button -3", "next button -3"},
        {"next type 山田 #1", "next type [山田 #1]"},
        {"next type", "next type []"},
        {"4294967295 close\r", "4294967295 Close:0,0,0"},
    };
    for (const Case& c : cases) {
        InputEntry entry;
        bool isEntry = false;
        std::string error;
        ASSERT_TRUE(parseInputLine(c.line, entry, isEntry, error)) << c.line << ": " << error;
        ASSERT_TRUE(isEntry) << c.line;
        EXPECT_EQ(describe(entry), c.parsed) << c.line;
    }
}

// Times that are missing, negative or one past the 32-bit range all fail the time check. Each case
// only needs its reason to appear somewhere in the error text.
TEST(InputScript, RejectsBadLinesWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"click 10 20", "neither a time"},
        {"-5 close", "neither a time"},
        {"4294967296 close", "neither a time"},
        {"soon close", "neither a time"},
        {"10", "an event must follow"},
        {"10 # nothing", "an event must follow"},
        {"10 clack 1 2", "unknown event 'clack'"},
        {"10 click 1", "click takes 2 arguments"},
        {"10 click 1 2 3", "click takes 2 arguments"},
        {"10 click 1 y", "X and Y must be integers"},
        {"10 move 1.5 2", "X and Y must be integers"},
        {"10 wheel", "wheel takes 1 argument"},
        {"10 wheel up", "N must be an integer"},
        {"10 key Enter", "unknown key 'Enter'"},
        {"10 key F13", "unknown key 'F13'"},
        {"10 key F01", "unknown key 'F01'"},
        {"10 keydown ab", "unknown key 'ab'"},
        {"10 char ab", "char takes one byte"},
        {"10 menu -1", "ID must be a number"},
        {"10 slider 1006 x", "slider takes a control id and a value"},
        {"10 close now", "close takes 0 arguments"},
        {"10 answer maybe", "answer takes yes, no, ok or cancel"},
        {"10 choose 0", "choose: N must be a number from 1"},
        {"10 button x", "button: N must be an integer"},
    };
    for (const Case& c : cases) {
        InputEntry entry;
        bool isEntry = false;
        std::string error;
        EXPECT_FALSE(parseInputLine(c.line, entry, isEntry, error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
    }
}

TEST(InputScript, FileSkipsCommentsAndNamesTheBadLine) {
    std::vector<InputEntry> entries;
    std::string error;
    ASSERT_TRUE(parseInputScript("# a test\n\n  \n100 click 1 2\r\n  # indented\nnext close", "in.txt", entries, error))
        << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].line, 4);
    EXPECT_EQ(entries[1].line, 6);
    EXPECT_TRUE(entries[1].whenNext);

    EXPECT_FALSE(parseInputScript("100 click 1 2\n\n200 clik 3 4\n", "dir/in.txt", entries, error));
    EXPECT_EQ(error, "dir/in.txt:3: unknown event 'clik'");
}

}  // namespace
}  // namespace vm

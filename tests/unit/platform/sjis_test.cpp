#include <gtest/gtest.h>

#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"

namespace vm {
namespace {

TEST(Sjis, RoundTripsCp932IncludingVendorExtensionsAnd5C) {
    struct Case {
        const char* sjis;
        const char* utf8;
        const char* why;
    } cases[] = {
        {"abc\\def", "abc\\def", "0x5C is a backslash, not a yen sign"},
        {"\x95\x5C\x83\x5C", "表ソ", "0x5C as a trail byte belongs to the character"},
        {"\x87\x40\x87\x54\x87\x8A", "①Ⅰ㈱", "NEC row 13"},
        {"\x81\x60\x81\x61\x81\x7C", "～∥－", "Microsoft mappings of the wave dash row"},
        {"\xFA\x40\xFB\xFC", "ⅰ髙", "IBM extensions"},
        {"\xB1\xB2", "ｱｲ", "half-width katakana"},
        {"", "", "empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sjisToUtf8(c.sjis), c.utf8) << c.why;
        EXPECT_EQ(utf8ToSjis(c.utf8), c.sjis) << c.why;
    }
}

TEST(Sjis, NecSelectedIbmExtensionDecodesLikeTheIbmOne) {
    EXPECT_EQ(sjisToUtf8("\xEE\xE0"), "髙");
    EXPECT_EQ(sjisToUtf8(utf8ToSjis("髙")), "髙");
}

TEST(Sjis, BadInputIsReplacedNotFatal) {
    struct Case {
        std::string in;
        std::string out;
    } toUtf8[] = {
        {"a\x80z", "a\xEF\xBF\xBDz"},        // a byte that is never a character
        {"a\x81", "a\xEF\xBF\xBD"},          // a lead byte cut off at the end
        {"\x85\x40!", "\xEF\xBF\xBD!"},      // an unassigned two-byte code
        {"\x81 x", "\xEF\xBF\xBD x"},         // a lead byte does not swallow a blank
    };
    for (const auto& c : toUtf8) EXPECT_EQ(sjisToUtf8(c.in), c.out);
    EXPECT_EQ(utf8ToSjis("x\xE2\x82\xACy"), "x?y");  // the euro sign has no CP932 form
    EXPECT_EQ(utf8ToSjis("x\xFFy"), "x?y");          // not UTF-8
    EXPECT_EQ(utf8ToSjis("x\xE3\x81"), "x?");         // truncated sequence
}

TEST(SjisLiteral, ConvertsOnceAndKeepsTheSameString) {
    const char* literal = "構文エラー";
    const std::string& first = sj(literal);
    EXPECT_EQ(first, "\x8D\x5C\x95\xB6\x83\x47\x83\x89\x81\x5B");
    EXPECT_EQ(&sj(literal), &first);
}

}  // namespace
}  // namespace vm

/*
 * Drives single Reader methods over short texts. readWith builds a fresh engine from the text and
 * seeds variables, aliases, and the file and label logs. It then calls one reader and reports the
 * value, the error text and the position where reading stopped. Errors arrive as a ProgramExit
 * exception; the caption and message are taken from the interpreter state and converted from
 * Shift-JIS to UTF-8. Small adapters turn each reader's result into a string, so one table type
 * can hold cases for any reader.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/common/sjis.h"
#include "script_runner.h"

namespace vm::test {
namespace {

// Runs one reader over `text` on an engine with a few variables and aliases
// set, and gives the result, the error (UTF-8) and the position after it.
struct ReadResult {
    std::string value;
    std::string error;
    // Reader position after the call, counted from the start of the text; 0 means the reader
    // consumed nothing.
    ScriptPos after = 0;
};

ReadResult readWith(const std::string& text, const std::function<std::string(Reader&)>& read) {
    ScriptRun run = makeEngine(text + "\n");
    Engine& e = *run.engine;
    // The tables rely on these seeds: %0 = 5 points at %5 = 77, $5 holds a kanji in Shift-JIS, and
    // the logged file and label drive the conditional string cases.
    e.vars.setInt(0, 5);
    e.vars.setInt(5, 77);
    e.vars.setStr(1, "one");
    e.vars.setStr(5, utf8ToSjis("五"));
    e.interp.numAliases.add({"seven", 7});
    e.interp.strAliases.add({"greeting", "hi"});
    e.persist.fileLog.add("BG\\A.BMP");
    e.persist.labelLog.add("seen");
    ReadResult r;
    try {
        // Readers give Shift-JIS bytes, so the value is converted to let the tables be written in
        // UTF-8.
        r.value = sjisToUtf8(read(e.reader));
    } catch (const ProgramExit&) {
        r.error = sjisToUtf8(e.interp.lastErrorCaption) + ": " + sjisToUtf8(e.interp.lastErrorMessage);
    }
    // The position is recorded even after an error, so a case can see how far reading got.
    r.after = e.reader.pos;
    return r;
}

std::string term(Reader& r) { return std::to_string(r.intTerm()); }
std::string str(Reader& r) { return r.strExpr(); }
std::string label(Reader& r) { return r.label(); }
std::string colour(Reader& r) {
    // Blanks are skipped before colour is called; the value is then printed as six lower-case hex
    // digits.
    r.skipBlanks();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", r.colour());
    return buf;
}

// A term ends before trailing text but after its blanks: "%0 ," stops at 3 and "42  x" at 4. "-x"
// consumes only the minus and gives 0, while "+5" consumes nothing. Alias names match regardless
// of case. "%seven" reads the unset %7, so it gives 0.
TEST(Readers, ReadIntegerTerms) {
    struct Case {
        const char* text;
        const char* value;
        ScriptPos after;
    } cases[] = {
        {"%%0", "77", 3},   {"%0 ,", "5", 3},  {"-12", "-12", 3}, {"-x", "0", 1},
        {"+5", "0", 0},     {"42  x", "42", 4}, {"seven", "7", 5}, {"%seven", "0", 6},
        {"Seven", "7", 5},  {"000000000000000012", "12", 18},
    };
    for (const Case& c : cases) {
        ReadResult r = readWith(c.text, term);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.after, c.after) << c.text;
        EXPECT_EQ(r.error, "") << c.text;
    }
}

// ("file")"a""b" gives the first string when the file is in the file log; the bg/a.bmp case shows
// the match ignores case and slash direction against BG\A.BMP. [*label] does the same with the
// label log, and an unset string variable gives an empty string.
TEST(Readers, ReadStringTermsAndExpressions) {
    struct Case {
        const char* text;
        const char* value;
    } cases[] = {
        {"\"a:b;c\"", "a:b;c"},
        {"\"a\" + \"b\"", "ab"},  // each term skips its trailing blanks
        {"\"a\"\t+\"b\"", "ab"},
        {"\"a\"+$1+greeting", "aonehi"},
        {"$%0", "五"},
        {"(\"bg/a.bmp\")\"shown\"\"not\"", "shown"},
        {"(\"bg/b.bmp\")\"shown\"\"not\"", "not"},
        {"[*SEEN]\"yes\"\"no\"", "yes"},
        {"[*other]\"yes\"\"no\"", "no"},
        {"$4095", ""},
    };
    for (const Case& c : cases) {
        ReadResult r = readWith(c.text, str);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.error, "") << c.text;
    }
}

TEST(Readers, ReadLabelsAndColours) {
    // A bare label is lower-cased and loses its '*', while a quoted label keeps its case; colour
    // digits are accepted in either case.
    EXPECT_EQ(readWith("*Go_2 ,", label).value, "go_2");
    EXPECT_EQ(readWith("\"*Mixed\"", label).value, "Mixed");
    EXPECT_EQ(readWith("#75fE1b", colour).value, "75fe1b");
}

TEST(Readers, ReportSyntaxErrors) {
    struct Case {
        const char* text;
        std::function<std::string(Reader&)> read;
        const char* error;
    } cases[] = {
        {"\"open", str, "構文エラー: 文字列中に改行が有ります。"},
        {"nothing", str, "構文エラー: 文字列が来るべきところに文字列がありません。"},
        {"(\"f\"\"a\"\"b\"", str, "エラー: ファイル文字列指定は(\"ファイル名\")という形式です。"},
        {"\"label\"", label, "実行時エラー: ラベル名を指定すべきところで文字列が代わりに指定されましたが、文字列の先頭が*ではありません。"},
        {"start", label, "構文エラー: ラベル名が来るべきところにラベル名が来ませんでした。"},
        {"#12345g", colour, "構文エラー: カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
        {"?1[0]", term, "エラー: 配列の添字指定が間違っています。"},
        {"$5000", str, "エラー: 変数番号が範囲外です（0～4095）：5000"},
    };
    // Each case names its own reader, so one table covers strings, labels, colours and terms.
    for (const Case& c : cases) EXPECT_EQ(readWith(c.text, c.read).error, c.error) << c.text;
}

TEST(Readers, RejectLiteralsOverTheLimitAndCutLongValues) {
    std::string longText(2047, 'x');
    // A 2047-byte literal is rejected but 2046 bytes are read whole. A value built by
    // concatenation, here two 3000-byte strings, is instead cut to Reader::kMaxString.
    ReadResult tooLong = readWith("\"" + longText + "\"", str);
    EXPECT_EQ(tooLong.error.rfind("構文エラー: 文字列が長すぎます。:", 0), 0u);
    EXPECT_EQ(readWith("\"" + longText.substr(1) + "\"", str).value.size(), 2046u);

    ScriptRun run = makeEngine("$1+$1\n");
    run.engine->vars.setStr(1, std::string(3000, 'y'));
    EXPECT_EQ(run.engine->reader.strExpr().size(), Reader::kMaxString);
}

TEST(Readers, ReadArrayElementsWithBoundChecks) {
    ScriptRun run = makeEngine("?3[1][2] ?3[2][0] ?3[0][-1]\n");
    Engine& e = *run.engine;
    // ?3 is declared with maxima 1 and 2, and each index runs from 0 up to its maximum, so a row
    // holds 3 elements and [1][2] lands at element 5.
    ASSERT_EQ(e.vars.declareArray(3, {1, 2}), VariableStore::DeclareResult::Ok);
    // The reader starts on the '?'; advance moves one character past it before arrayRef reads the
    // reference.
    e.reader.advance();
    ArrayRef ref = e.reader.arrayRef();
    e.reader.writeArrayElement(ref, 9);
    EXPECT_EQ(e.vars.findArray(3)->elements[5], 9);  // row-major: 1 * 3 + 2
    for (const char* expected : {"配列の添字が宣言された範囲を超えています（第1次元 最大値1 指定値2）",
                                 "配列の添字が宣言された範囲を超えています（第2次元 最大値2 指定値-1）"}) {
        // After the previous reference, skipBlanks and advance step over the blank and the next
        // '?'. After a failure, the inner loop skips the rest of the failed reference.
        e.reader.skipBlanks();
        e.reader.advance();
        EXPECT_THROW(e.reader.arrayRef(), ProgramExit);
        EXPECT_EQ(sjisToUtf8(e.interp.lastErrorMessage), expected);
        while (e.reader.peek() != ' ' && e.reader.peek() != '\n') e.reader.advance();
    }
}

}  // namespace
}  // namespace vm::test

/*
 * Checks integer expression evaluation, both through evalInt and through the reader's intExpr. The
 * table cases pair script text with the expected 32-bit result, or with the caption and message
 * that an error leaves on the ScriptRun. Each case gets a fresh ScriptRun, so an error from one
 * case cannot carry into the next. The last test builds an engine with makeEngine, sets variables
 * directly, and resets the reader position to read new script text.
 */
#include <gtest/gtest.h>

#include "script_runner.h"

namespace vm::test {
namespace {

// The table pins down operator rules. Subtraction groups to the left (10-2-3 is 5). Division and
// mod truncate toward zero, so -7/2 is -3 and -7 mod 3 is -1. Text after a complete expression,
// such as ", 4", "to 9" or ":mov", is left unread. Results wrap at 32 bits: 2147483647+1 gives
// INT32_MIN and 65536*65536 gives 0, and an 18-digit literal keeps only its low 32 bits.
TEST(Expression, EvaluatesWithPrecedenceAndUnaryMinus) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"1+2*3", 7},          {"(1+2)*3", 9},        {"7 mod 3", 1},         {"-7 mod 3", -1},
        {"2*-3", -3},          {"10-2-3", 5},         {"2*3*4", 24},          {"1-2*3", -5},
        {"7/2", 3},            {"-7/2", -3},                {"((2))", 2},
        {"5 MOD 3", 2},        {"3 , 4", 3},          {"4 to 9", 4},          {"1+2:mov", 3},
        {"2147483647+1", INT32_MIN}, {"65536*65536", 0}, {"-5", -5},         
        {"123456789012345678", static_cast<int32_t>(123456789012345678LL & 0xFFFFFFFF)},
    };
    for (const Case& c : cases) {
        ScriptRun run;
        // An empty errorMessage shows the value was reached without raising an error along the
        // way.
        EXPECT_EQ(evalInt(c.text, &run), c.value) << c.text;
        EXPECT_EQ(run.errorMessage, "") << c.text;
    }
}

// Every malformed case must end the run with exit code 1. A leading * or + is not a term, a
// 19-digit literal is too long, and variable numbers must lie in 0 to 4095.
TEST(Expression, ReportsMalformedExpressionsAndDivisionByZero) {
    struct Case {
        const char* text;
        const char* caption;
        const char* message;
    } cases[] = {
        {"*3", "エラー", "式が間違っています"},
        {"+3", "エラー", "式が間違っています"},
        {"2*(3)(4)", "エラー", "式のカッコの対応が間違っています"},
        {"(1+)*2", "エラー", "式が間違っています"},
        {"(1+2", "エラー", "式のカッコの対応が間違っています"},
        {"1+2)", "エラー", "式のカッコの対応が間違っています"},
        {"7/-2", "０除算エラー", "０で除算しました。"},
        {"7 mod 0", "０除算エラー", "０で剰余演算しました。"},
        {"1234567890123456789", "構文エラー", "数字が長すぎます。:1234567890123456789"},
        {"unknown", "構文エラー", "数字がくるべきところに数字がありません。"},
        {"%4096", "エラー", "変数番号が範囲外です（0～4095）：4096"},
        {"%-1", "エラー", "変数番号が範囲外です（0～4095）：-1"},
    };
    for (const Case& c : cases) {
        ScriptRun run;
        evalInt(c.text, &run);
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_EQ(run.errorCaption, c.caption) << c.text;
        EXPECT_EQ(run.errorMessage, c.message) << c.text;
    }
}

TEST(Expression, DeepNestingFitsOrIsAClearError) {
    // Parentheses and "%" chains of any depth are read without recursion.
    ScriptRun parens;
    // 100000 opening parentheses around 2*3, closed and followed by +1, must still give 7 with no
    // error.
    EXPECT_EQ(evalInt(std::string(100000, '(') + "2*3" + std::string(100000, ')') + "+1", &parens), 7);
    EXPECT_EQ(parens.errorMessage, "");
    ScriptRun chain;
    // Each '%' reads the variable numbered by what follows it; with fresh variables every level
    // reads %0, so the chain ends at 0.
    EXPECT_EQ(evalInt(std::string(300000, '%') + "0", &chain), 0);
    EXPECT_EQ(chain.errorMessage, "");
    // Array subscripts nest through whole expressions: bounded by an error.
    ScriptRun arrays;
    // Each '?' needs a subscript that is itself an expression, so this chain must stop with the
    // generic expression error rather than produce a value.
    evalInt(std::string(100000, '?') + "0", &arrays);
    EXPECT_EQ(arrays.errorCaption, "エラー");
    EXPECT_EQ(arrays.errorMessage, "式が間違っています");
}

TEST(Expression, ReadsVariablesIndirectlyAndThroughAliases) {
    // Trace: %0 is 5, so %%0 reads %5 = 40, and %3 adds 2, giving 42.
    ScriptRun run = makeEngine("%%0+%3\n");
    Engine& e = *run.engine;
    e.vars.setInt(0, 5);
    e.vars.setInt(5, 40);
    e.vars.setInt(3, 2);
    EXPECT_EQ(e.reader.intExpr(), 42);

    // An alias works both as a number and as a variable number: ten is 10, and %ten reads %10 = 3,
    // so the product is 30.
    e.interp.numAliases.add({"ten", 10});
    setScriptText(e.script, "ten*%ten\n");
    e.vars.setInt(10, 3);
    // setScriptText replaces the text, so pos must go back to 0 to read it from the start.
    e.reader.pos = 0;
    EXPECT_EQ(e.reader.intExpr(), 30);
}

}  // namespace
}  // namespace vm::test

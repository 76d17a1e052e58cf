/*
 * Checks the variable commands by running short game bodies through play and reading the variables
 * back, plus one direct check of RandomGenerator. Value tables give a body, the variable to read
 * and the expected value. Error tables compare the "caption | message" text from failure().
 * Integer results wrap at 32 bits, string lengths count bytes, and limits set with intlimit are
 * applied only by commands that store with limits.
 */
#include <gtest/gtest.h>

#include "game_script.h"
#include "interp/random.h"

namespace vm::test {
namespace {

// Division and mod truncate toward zero. INT32_MIN divided by -1 stays INT32_MIN, inc on INT32_MAX
// wraps, and dec on an unset variable gives -1. mov3 and mov10 fill consecutive variables from the
// first, so %3 and %10 hold the last values. len counts Shift-JIS bytes: two kanji and two letters
// give 6. atoi skips leading blanks and stops at the first non-digit. sin, cos and tan take
// degrees and give the result times 1000.
TEST(VariableCommands, ComputeIntoIntegerVariables) {
    struct Case {
        const char* body;
        int var;
        int32_t value;
    } cases[] = {
        {"mov %1,5:add %1,3", 1, 8},
        {"mov %1,5:sub %1,7", 1, -2},
        {"mov %1,6:mul %1,7", 1, 42},
        {"mov %1,-7:div %1,2", 1, -3},
        {"mov %1,-7:mod %1,3", 1, -1},
        {"mov %1,0-2147483647:dec %1:div %1,-1", 1, INT32_MIN},
        {"mov %1,2147483647:inc %1", 1, INT32_MIN},
        {"dec %1", 1, -1},
        {"mov %0,3:mov %%0,5", 3, 5},
        {"mov3 %1,7,8,9", 3, 9},
        {"mov10 %1,1,2,3,4,5,6,7,8,9,10", 10, 10},
        {"len %1,\"漢字ab\"", 1, 6},
        {"cmp %1,\"abc\",\"abd\"", 1, -1},
        {"cmp %1,\"あ\",\"a\"", 1, 1},  // bytes compare unsigned
        {"cmp %1,\"ab\",\"ab\"", 1, 0},
        {"atoi %1,\"  -42abc\"", 1, -42},
        {"atoi %1,\"x1\"", 1, 0},
        {"getversion %1", 1, 271},
        {"sin %1,30", 1, 500},
        {"sin %1,-30", 1, -500},
        {"cos %1,180", 1, -1000},
        {"tan %1,45", 1, 1000},
        {"tan %1,90", 1, INT32_MIN},  // beyond 32 bits: the FPU's indefinite value
    };
    for (const Case& c : cases) {
        ScriptRun run = play(c.body);
        EXPECT_EQ(failure(run), "") << c.body;
        EXPECT_EQ(intVar(run, c.var), c.value) << c.body;
    }
}

// mid takes a 0-based start and a length, clipped at the end of the string. A start at or past the
// end, a zero length or a negative start gives "". itoa2 writes full-width digits and a full-width
// minus.
TEST(VariableCommands, ComputeIntoStringVariables) {
    struct Case {
        const char* body;
        const char* value;
    } cases[] = {
        {"mov $1,\"ab\"+\"cd\"", "abcd"},
        {"mov $1,\"ab\":add $1,\"漢\"", "ab漢"},
        {"mid $1,\"abcdef\",2,3", "cde"},
        {"mid $1,\"abcdef\",2,30", "cdef"},
        {"mid $1,\"abcdef\",6,1", ""},
        {"mid $1,\"abcdef\",1,0", ""},
        {"mid $1,\"abcdef\",0-1,2", ""},
        {"itoa $1,0-120", "-120"},
        {"itoa2 $1,0-120", "－１２０"},
        {"itoa2 $1,0", "０"},
    };
    for (const Case& c : cases) {
        ScriptRun run = play(c.body);
        EXPECT_EQ(failure(run), "") << c.body;
        EXPECT_EQ(strVar(run, 1), c.value) << c.body;
    }
}

// A limit set with intlimit waits for the next limit-applying store, which
// clamps every limited variable; len and the like do not clamp.
TEST(VariableCommands, AppliesLimitsAtTheNextLimitingCommand) {
    // Trace with a limit of 0 to 10 on %5: mov %5,20 stores 20, then clamps %5 to 10, so mov %6
    // copies 10. len sets %5 back to 20 without clamping. mov %7 copies that 20 and then clamps %5
    // to 10 again.
    ScriptRun run = play(
        "mov %5,20:mov %6,%5\n"
        "len %5,\"twenty bytes of text\":mov %7,%5\n"
        "inc %8",
        "intlimit 5,0,10\n");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 6), 10);
    EXPECT_EQ(intVar(run, 7), 20);
    EXPECT_EQ(intVar(run, 5), 10);
}

// A maximum of -1 lifts a variable's limits; the others keep theirs.
TEST(VariableCommands, LiftedLimitsNoLongerClamp) {
    // Trace: the last intlimit lifts %5, so 20 stays, while %9 is clamped up to -5 and %4 down to
    // 50.
    ScriptRun run = play("mov %5,20:mov %9,0-20\nmov %4,99", "intlimit 9,-5,5\nintlimit 5,0,10\nintlimit 4,0,50\nintlimit 5,0,-1\n");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 5), 20);
    EXPECT_EQ(intVar(run, 9), -5);
    EXPECT_EQ(intVar(run, 4), 50);
}

TEST(VariableCommands, SplitsIntoFieldsIncludingEmptyOnes) {
    // Adjacent separators give an empty field. Blanks around the argument commas are allowed, and
    // numeric targets take their field as a number. Targets beyond the fields end up "" or 0.
    ScriptRun run = play("split \"a,b,,c\",\",\",$1,$2,$3,$4,$5\nsplit \"7;x\", \";\", %1 , $6, %2");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(strVar(run, 1) + "|" + strVar(run, 2) + "|" + strVar(run, 3) + "|" + strVar(run, 4) + "|" + strVar(run, 5),
              "a|b||c|");
    EXPECT_EQ(intVar(run, 1), 7);
    EXPECT_EQ(strVar(run, 6), "x");
    EXPECT_EQ(intVar(run, 2), 0);

    // The trail byte of 表 is '\': it never counts as the separator.
    run = play("split \"表\\x\",\"\\\",$1,$2");
    EXPECT_EQ(strVar(run, 1), "表");
    EXPECT_EQ(strVar(run, 2), "x");
}

TEST(VariableCommands, StoresAndChecksArrays) {
    // dim ?1[2][3] accepts indexes 0 to 2 and 0 to 3. movl ?1[0] fills row 0 from its first
    // element and needs exactly four values; three give the missing-comma error. ?1[2][3] is
    // unset, so %3 is 1+0. An index count different from the declaration, or an undeclared array,
    // is a subscript error.
    ScriptRun run = play(
        "mov ?1[1][2],5:movl ?1[0],1,2,3,4\n"
        "mov %1,?1[1][2]:mov %2,?1[0][3]:mov %3,?1[0][0]+?1[2][3]",
        "dim ?1[2][3]\n");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 1), 5);
    EXPECT_EQ(intVar(run, 2), 4);
    EXPECT_EQ(intVar(run, 3), 1);

    struct Case {
        const char* body;
        const char* define;
        const char* error;
    } cases[] = {
        {"mov %0,?1[3][0]", "dim ?1[2][3]\n", "エラー | 配列の添字が宣言された範囲を超えています（第1次元 最大値2 指定値3）"},
        {"mov ?1[0][4],1", "dim ?1[2][3]\n", "エラー | 配列の添字が宣言された範囲を超えています（第2次元 最大値3 指定値4）"},
        {"mov %0,?1[0]", "dim ?1[2][3]\n", "エラー | 配列の添字指定が間違っています。"},
        {"mov %0,?2[0]", "dim ?1[2][3]\n", "エラー | 配列の添字指定が間違っています。"},
        {"movl ?1[0],1,2,3", "dim ?1[2][3]\n", "構文エラー | コンマが必要なところにコンマが有りません。"},
        {"movl %1,1", "", "エラー | movlの第一引数は?数字です。"},
        {"end", "dim ?1[2]\ndim ?1[3]\n", "エラー | 配列変数の二重宣言です。"},
        {"end", "dim %1[2]\n", "エラー | Dim文の第一引数は~数字です。"},
        {"dim ?3[2]", "", "構文エラー | 不正な命令\"dim\"です。"},
        {"end", "dim ?1[99999][99999]\n", "エラー | 配列変数の大きさが間違っています。"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(play(c.body, c.define)), c.error) << c.body;
}

TEST(VariableCommands, ReportsWrongArguments) {
    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {"mov 5,1", "構文エラー | movの第一引数は数字／文字変数／配列です。"},
        {"mov3 $1,1,2,3", "構文エラー | mov3の第一引数は数字変数です。"},
        {"mov10 $1,1", "構文エラー | mov10の第一引数は数字変数です。"},
        {"add ?1,1", "構文エラー | addの第一引数は数字／文字変数です。"},
        {"sub $1,1", "構文エラー | subの第一引数は数字変数です。"},
        {"inc $1", "構文エラー | incの引数は数字変数です。"},
        {"dec $1", "構文エラー | decの引数は数字変数です。"},
        {"rnd2 $1,1,2", "構文エラー | rnd2の第一引数は数字変数です。"},
        {"tan $1,1", "構文エラー | tanの第一引数は数字変数です。"},
        {"len $1,\"a\"", "構文エラー | lenの第一引数は数字変数です。"},
        {"cmp $1,\"a\",\"b\"", "構文エラー | cmpの第一引数は数字変数です。"},
        {"mid %1,\"a\",0,1", "構文エラー | midの第一引数は文字変数です。"},
        {"itoa2 %1,1", "構文エラー | itoaの第一引数は文字変数です。"},
        {"atoi $1,\"1\"", "構文エラー | atoiの第一引数は数字変数です。"},
        {"div %1,0", "０除算エラー | ０で除算しました。"},
        {"mod %1,0", "０除算エラー | ０で剰余演算しました。"},
        {"mov %4096,1", "エラー | 変数番号が範囲外です（0～4095）：4096"},
        {"mov3 %4094,1,2,3", "エラー | 変数番号が範囲外です（0～4095）：4096"},
        {"split \"a\",\"\",$1", "エラー | splitの分割文字は一文字です"},
        {"split \"a\",\",\",?1", "エラー | splitに指定できるのは数字変数か文字変数です（配列は現在のところ不可）"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(play(c.body)), c.error) << c.body;
}

TEST(VariableCommands, DrawsRandomNumbersInRange) {
    // Over 300 draws, rnd %1,10 must reach both 0 and 9, and rnd2 %4,5,7 must never leave 5 to 7.
    // rnd with 0 gives 0, and rnd2 with the reversed range 3,2 gives 3.
    const std::string body =
        "mov %2,99\n"
        "for %0=1 to 300\n"
        "rnd %1,10\n"
        "if %1 < %2 mov %2,%1\n"
        "if %1 > %3 mov %3,%1\n"
        "rnd2 %4,5,7\n"
        "if %4 < 5 mov %5,1\n"
        "if %4 > 7 mov %5,1\n"
        "next\n"
        "rnd %6,0:rnd2 %7,3,2:rnd %8,1000";
    ScriptRun run = play(body);
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 2), 0);
    EXPECT_EQ(intVar(run, 3), 9);
    EXPECT_EQ(intVar(run, 5), 0);
    EXPECT_EQ(intVar(run, 6), 0);
    EXPECT_EQ(intVar(run, 7), 3);
    // Same clock, same sequence.
    EXPECT_EQ(intVar(play(body), 8), intVar(run, 8));
}

TEST(VariableCommands, RandomGeneratorFollowsTheClassicSequence) {
    RandomGenerator rng;
    // These first five values after seed(1) pin the generator's stepping; any change to how next()
    // advances or scales its state alters them.
    rng.seed(1);
    for (int32_t expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(rng.next(), expected);
}

}  // namespace
}  // namespace vm::test

/*
 * Runs short scripts through play and checks the variables they leave and the error text that
 * failure reports, which is empty on success. play takes the game body and, optionally,
 * define-block lines. The tests cover for loops, conditions, skip, jumps, user commands made with
 * defsub, gosub depth limits, misuse errors, hooks, name tags and definereset. Many cases also
 * check that the gosub depth is back to zero, so loops, breaks and calls leave no frames behind.
 */
#include <gtest/gtest.h>

#include "game_script.h"
#include "test_support.h"

namespace vm::test {
namespace {

// The loop variable ends one step past the limit when the loop is entered, and keeps its start
// value when it is not.
TEST(ForLoop, RunsCountsAndSkipsUnenteredLoops) {
    struct Case {
        const char* body;
        int32_t runs;   // %2 counts the body
        int32_t after;  // %1 after the loop
    } cases[] = {
        {"for %1=1 to 3\ninc %2\nnext", 3, 4},
        {"for %1=3 to 1 step -1\ninc %2\nnext", 3, 0},
        {"for %1=1 to 10 step 4:inc %2:next", 3, 13},
        {"for %1=5 to 1\ninc %2\nnext", 0, 5},
        // An unentered loop skips to its first `next`, even an inner loop's.
        {"for %1=5 to 1\nfor %3=1 to 2\ninc %2\nnext\ninc %2\ngoto *out\nnext\n*out", 1, 5},
        {"for %1=1 to 3\nfor %3=1 to 2\ninc %2\nnext\nnext", 6, 4},
        {"for %1=1 to 9\nif %1 == 3 break\ninc %2\nnext", 2, 3},
        {"for %1=1 to 9\nif %1 == 2 break *out\ninc %2\nnext\nmov %2,99\n*out", 1, 2},
    };
    for (const Case& c : cases) {
        ScriptRun run = play(c.body);
        EXPECT_EQ(failure(run), "") << c.body;
        EXPECT_EQ(intVar(run, 2), c.runs) << c.body;
        EXPECT_EQ(intVar(run, 1), c.after) << c.body;
        EXPECT_EQ(run.engine->gosub.depth, 0) << c.body;
    }
}

// A failing condition skips the rest of its line, including later statements after colons. notif
// runs the rest only when every clause is false: with %1 = 1 and %2 unset it does not run, and
// with both unset it does.
TEST(Conditions, JoinWithAndAndSkipTheRestOfTheLine) {
    struct Case {
        const char* body;
        int32_t mark;  // %9 after the line
    } cases[] = {
        {"mov %1,1:mov %2,2\nif %1 == 1 && %2 == 2 mov %9,1:mov %8,1", 1},
        {"mov %1,1\nif %1 == 1 && %2 == 2 mov %9,1:mov %9,2\nmov %7,1", 0},
        {"mov %1,1:mov %2,2\nif %1 = 1 & %2 <> 3 & %2 >= 2 & %2 <= 2 & %1 < 2 & %2 > 1 mov %9,1", 1},
        {"mov %1,1:mov %2,2\nnotif %1 == 1 && %2 == 2 mov %9,1", 0},
        {"mov %1,1\nnotif %1 == 1 && %2 == 2 mov %9,1", 0},
        {"notif %1 == 1 && %2 == 2 mov %9,1", 1},
        {"mov %1,3\nif %1 != 3 mov %9,1", 0},
        {"mov %1,3\nif %1+1 == 2*2 mov %9,1", 1},
        {"mov $1,\"b\"\nif $1 > \"a\" && \"$1\" == \"$\"+\"1\" mov %9,1", 1},
        {"mov $1,\"あ\"\nif $1 > \"z\" mov %9,1", 1},
        {"mov %1,1\nif %1 == 1 goto *yes:mov %9,5\nend\n*yes\nmov %9,1", 1},
    };
    for (const Case& c : cases) {
        ScriptRun run = play(c.body);
        EXPECT_EQ(failure(run), "") << c.body;
        EXPECT_EQ(intVar(run, 9), c.mark) << c.body;
    }
}

TEST(Conditions, CheckTheLogs) {
    // lchk is true only for a label already passed, ignoring case as "*SEEN" shows; *unseen is
    // tested before it is reached, and the file named in fchk was never read.
    ScriptRun run = play("*seen\nif lchk *seen && lchk \"*SEEN\" mov %9,1\nif lchk *unseen mov %8,1\n*unseen\n"
                         "if fchk \"pic/a.bmp\" mov %7,1");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 9), 1);
    EXPECT_EQ(intVar(run, 8), 0);
    EXPECT_EQ(intVar(run, 7), 0);
}

TEST(Skip, MovesForwardAndBackByLines) {
    // skip 2 goes from the first line to inc %2, so %1 stays 0. skip -1 then returns to inc %2
    // until %2 reaches 3.
    ScriptRun run = play(
        "skip 2\n"
        "mov %1,1\n"
        "inc %2\n"
        "if %2 < 3 skip -1\n"
        "mov %3,%2");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 1), 0);
    EXPECT_EQ(intVar(run, 3), 3);
    // A skip past the end of the script fails with a syntax error.
    EXPECT_EQ(failure(play("skip 999")), "構文エラー | SKIPがスクリプトの範囲を飛び出しました。");
}

TEST(Jumps, CallReturnAndJump) {
    struct Case {
        const char* body;
        int var;
        int32_t value;
    } cases[] = {
        {"gosub *sub:mov %1,%1*10\nend\n*sub\nmov %1,2\nreturn", 1, 20},
        {"gosub *sub\nmov %1,1\nend\n*sub\nreturn *there\n*there\nmov %1,%1+5", 1, 5},
        {"gosub *sub\nmov %1,1\nend\n*sub\nnoreturn\nmov %1,7", 1, 7},
        {"tablegoto 1,*a,*b,*c\n*a\nmov %1,1\nend\n*b\nmov %1,2\nend\n*c\nmov %1,3", 1, 2},
        {"tablegoto 0-5,*a,*b\n*b\nend\n*a\nmov %1,1", 1, 1},
        {"jumpf\nmov %1,1\n~mov %2,1", 1, 0},
        {"~inc %1:if %1 < 3 jumpb", 1, 3},
        {"reset_count:inc %300:if %300 < 3 reset", 300, 3},
    };
    for (const Case& c : cases) {
        std::string body = c.body;
        // Replaces the 12-character reset_count: marker with mov %1,%300. The expected %300 of 3
        // means reset restarts the script without clearing %300.
        if (body.starts_with("reset_count:")) body = "mov %1,%300:" + body.substr(12);
        ScriptRun run = play(body);
        EXPECT_EQ(failure(run), "") << c.body;
        EXPECT_EQ(intVar(run, c.var), c.value) << c.body;
        EXPECT_EQ(run.engine->gosub.depth, 0) << c.body;
    }
}

// A user command's routine reads the caller's arguments with getparam and
// returns behind them; without getparam it returns to the first argument.
TEST(UserCommands, ReadParametersOfEveryKind) {
    // The i prefix stores the number of the argument's variable, so %7 gives %2 = 7 and s%3 with
    // $8 gives 8. A label comes back lower-cased. bare returns without getparam, so "inc %20" then
    // runs as a statement. The user mov receives 22 and 5 and sets %22 to 6 through _mov, which
    // still reaches the built-in.
    ScriptRun run = play(
        "_mov %7,70:_mov $8,\"eight\"\n"
        "fn \"a\"+\"bc\", 1+2 ,%7,$8,*Lbl, $8:_mov %9,1\n"
        "bare inc %20\n"
        "_mov %21,1:mov %22,5\n"
        "end\n"
        "*fn\ngetparam $0,%1,i%2,s%3,$4,$5\nreturn\n"
        "*bare\nreturn\n"
        "*mov\ngetparam i%30,%31\n_mov %%30,%31+1\nreturn",
        "defsub fn\ndefsub bare\ndefsub mov\n");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(strVar(run, 0), "abc");
    EXPECT_EQ(intVar(run, 1), 3);
    EXPECT_EQ(intVar(run, 2), 7);
    EXPECT_EQ(intVar(run, 3), 8);
    EXPECT_EQ(strVar(run, 4), "*lbl");
    EXPECT_EQ(strVar(run, 5), "eight");
    EXPECT_EQ(intVar(run, 9), 1);
    EXPECT_EQ(intVar(run, 20), 1);
    EXPECT_EQ(intVar(run, 21), 1);
    EXPECT_EQ(intVar(run, 22), 6);
}

// A statement that ran as a built-in runs the user command once `defsub`
// has given the name to one.
TEST(UserCommands, ShadowABuiltInAtAPositionThatRanBefore) {
    // On the first pass inc %202 is the built-in; after defsub, the second pass calls *inc
    // instead, which adds 10 to %203 and leaves %202 at 1.
    ScriptRun run = play("end\n*inc\ngetparam %210\nadd %203,10\nreturn",
                         "for %201=1 to 2\ninc %202\nif %201==1 defsub inc\nnext\n");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(intVar(run, 202), 1);
    EXPECT_EQ(intVar(run, 203), 10);
}

TEST(Gosub, OverflowsAtDepthOneThousand) {
    ScriptRun run = play("gosub *deep\nend\n*deep\ninc %0\ngosub *deep");
    EXPECT_EQ(failure(run), "スタックエラー | gosub文のせいでスタックが溢れました。");
    // %0 counts one per frame, so the stack holds 1000 gosub frames before the next gosub fails.
    EXPECT_EQ(intVar(run, 0), 1000);

    // A `for` needs four slots: it starts at depth 996, not at 997.
    const std::string forAtDepth = "gosub *deep\nend\n*deep\ninc %0\nif %0 < %10 gosub *deep\nfor %1=1 to 1:next:end";
    // 996 gosub frames plus the four slots of a for make exactly 1000.
    EXPECT_EQ(failure(play("mov %10,996\n" + forAtDepth)), "");
    EXPECT_EQ(failure(play("mov %10,997\n" + forAtDepth)), "スタックエラー | for文のせいでスタックが溢れました。");

    // Calling a user command takes a stack frame too.
    run = play("gosub *deep\nend\n*deep\ninc %0\ndeep", "defsub deep\n");
    EXPECT_EQ(failure(run), "スタックエラー | defsub文のせいでスタックが溢れました。");
}

TEST(ControlFlow, ReportsMisuse) {
    struct Case {
        const char* body;
        const char* define;
        const char* error;
    } cases[] = {
        {"return", "", "スタックエラー | returnとgosub文が正しく対応していません。"},
        {"noreturn", "", "スタックエラー | noreturnとgosub文が正しく対応していません。"},
        {"gosub *s\n*s\nfor %1=1 to 2\nreturn", "", "スタックエラー | returnとgosub文が正しく対応していません。"},
        {"next", "", "スタックエラー | next文とfor文が正しく対応していません。"},
        {"gosub *s\n*s\nnext", "", "スタックエラー | next文とfor文が正しく対応していません。"},
        {"break", "", "スタックエラー | break文とfor文が正しく対応していません。"},
        {"for 1=1 to 2", "", "構文エラー | for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。"},
        {"for %1 1 to 2", "", "構文エラー | for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。"},
        {"for %1=1 until 2", "", "構文エラー | for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。"},
        {"for %1=1 to 2 stop 1", "", "構文エラー | for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。"},
        {"if %1 # 2 mov %2,1", "", "エラー | if条件式が間違っています。"},
        {"if flag == 1 mov %2,1", "", "エラー | if条件式が間違っています。"},
        {"end", "if fchk \"a.bmp\" mov %1,1\n", "エラー | fchk条件式は、定義ブロックでは使えません。"},
        {"end", "if lchk *start mov %1,1\n", "エラー | lchk条件式は、定義ブロックでは使えません。"},
        {"jumpf", "", "エラー | jumpf命令が~を見つけられませんでした。"},
        {"jumpb", "", "エラー | jumpb命令が~を見つけられませんでした。"},
        {"tablegoto 3,*a,*b", "", "構文エラー | コンマが必要なところにコンマが有りません。"},
        {"end", "defsub _x\n", "エラー | defsubサブルーチンの一文字目に_は使えません。"},
        {"getparam %1", "", "スタックエラー | getparamとgosub文が正しく対応していません。"},
        {"f 1\nend\n*f\ngetparam #1", "defsub f\n", "エラー | getparam指定が間違っています。"},
        {"f 1\nend\n*f\ngetparam i1", "defsub f\n", "エラー | getparam指定が間違っています。"},
        {"f 1\nend\n*f\ngetparam i%1", "defsub f\n", "エラー | 数字変数があるべきところで数字変数がありません"},
        {"f %1\nend\n*f\ngetparam s%1", "defsub f\n", "エラー | 文字変数があるべきところで数字変数がありません"},
        {"f 1\nend\n*f\ngetparam %1,%2", "defsub f\n", "構文エラー | コンマが必要なところにコンマが有りません。"},
        {"textgosub *t", "", "構文エラー | 不正な命令\"textgosub\"です。"},
    };
    // An empty define string adds no define-block lines.
    for (const Case& c : cases) EXPECT_EQ(failure(play(c.body, c.define)), c.error) << c.body;
}

TEST(Hooks, RegisterInTheDefineBlock) {
    // Each hook command turns its hook on and keeps the label without its asterisk, as the joined
    // "tplr" shows.
    ScriptRun run = play("texec", "textgosub *t\npretextgosub *p\nloadgosub *l\nrgosub *r\n*t\n*p\n*l\n*r\n");
    EXPECT_EQ(failure(run), "");
    const InterpState& in = run.engine->interp;
    EXPECT_TRUE(in.textHook.on && in.preTextHook.on && in.loadHook.on && in.rightClickHook.on);
    EXPECT_EQ(in.textHook.label + in.preTextHook.label + in.loadHook.label + in.rightClickHook.label, "tplr");
}

// The pre-text hook reads the name tag and the line is shown without it.
TEST(NameTag, ReadsTheTagOfTheTextLine) {
    // "[Ken/3]" gives the name Ken and the number 3; "[ Ann]" loses its leading space and, having
    // no number, gives 0.
    ScriptRun run = play(
        "[Ken/3]こんにちは\n"
        "mov $10,$0:mov %10,%1\n"
        "ただの行\n"
        "[ Ann]やあ\n"
        "end\n"
        "*tag\ngettag $0,%1\nreturn",
        "pretextgosub *tag\n");
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(strVar(run, 10), "Ken");
    EXPECT_EQ(intVar(run, 10), 3);
    EXPECT_EQ(strVar(run, 0), "Ann");
    EXPECT_EQ(intVar(run, 1), 0);
    std::vector<std::string> texts;
    for (const std::string& line : run.platform->lines)
        if (line.starts_with("text: ")) texts.push_back(line.substr(6));
    // Each line is shown without its tag.
    EXPECT_EQ(texts, (std::vector<std::string>{"こんにちは", "ただの行", "やあ"}));

    // A line without a tag sets $0 to empty and %1 to 0, overwriting what the hook stored before.
    run = play("ただの行\nend\n*tag\nmov $0,\"x\":mov %1,9\ngettag $0,%1\nreturn", "pretextgosub *tag\n");
    EXPECT_EQ(strVar(run, 0), "");
    EXPECT_EQ(intVar(run, 1), 0);
}

TEST(Restart, DefineresetRunsTheWholeStartUpAgain) {
    // The first run creates "flag" and calls definereset, which runs the define block and the
    // start again. The second run finds the flag and reaches *second, so one box appears, and
    // defining numalias once a second time does not fail.
    std::string dir = freshDir("definereset");
    ScriptRun run = runScript(
        "*define\ncaption \"first\"\nnumalias once,1\ngame\n*start\n"
        "fileexist %0,\"flag\"\nif %0 == 1 goto *second\n"
        "filecreate \"flag\"\ndefinereset\n"
        "*second\nmesbox \"again\",\"x\"\nend\n",
        dir);
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.platform->boxes, (std::vector<std::string>{"x | again"}));
}

}  // namespace
}  // namespace vm::test

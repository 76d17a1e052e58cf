/*
 * Runs scripts through play to check winexec and shell. With a second argument of 1, winexec waits
 * for its command, so the file that the command writes can be read on the next line. The target
 * given to shell is logged and lands in the platform's opened list. A waited command that sends
 * USR1 to the process named by VELMORA_PID lets the script go on. Sending USR2 ends the run with
 * exit code 0 before the following mov.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../interp/game_script.h"
#include "test_support.h"

namespace vm::test {
namespace {

TEST(OtherPrograms, RunAndWaitOrHandTheDesktopWhatToOpen) {
    std::string dir = freshDir("winexec");
    ScriptRun run = play(
        "winexec \"sleep 0.05; printf 'hi' > out.txt\",1\n"
        "readfile $1,\"out.txt\"\n"
        "winexec \"true\",0\n"
        "shell \"http://example.invalid/\"",
        "", dir);
    EXPECT_EQ(failure(run), "");
    EXPECT_EQ(strVar(run, 1), "hi");
    EXPECT_NE(std::find(run.platform->lines.begin(), run.platform->lines.end(), "shell: http://example.invalid/"),
              run.platform->lines.end());
    EXPECT_EQ(run.platform->opened, std::vector<std::string>{"http://example.invalid/"});
}

TEST(OtherPrograms, AWaitedProgramCanLetTheScriptGoOnOrEndTheEngine) {
    ScriptRun goOn = play("winexec \"kill -USR1 $VELMORA_PID; sleep 1\",1\nmov %1,7");
    EXPECT_EQ(failure(goOn), "");
    EXPECT_EQ(goOn.engine->vars.getInt(1), 7);

    ScriptRun close = play("winexec \"kill -USR2 $VELMORA_PID; sleep 1\",1\nmov %1,7");
    EXPECT_EQ(close.exitCode, 0);
    EXPECT_EQ(close.engine->vars.getInt(1), 0);
}

}  // namespace
}  // namespace vm::test

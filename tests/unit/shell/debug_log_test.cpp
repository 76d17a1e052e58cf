// "debuglog.txt": what the debug window's trace appends while the log switch is on.
#include <gtest/gtest.h>

#include "platform/common/sjis.h"
#include "script_runner.h"
#include "test_support.h"

namespace vm::test {
namespace {

TEST(DebugLog, HoldsEachCommandWithItsLineAndEveryVariableAccess) {
    std::string dir = freshDir("debuglog");
    writeFile(dir + "/debuglog.txt", "old\r\n");  // appended to, never replaced
    ScriptRun run = runScript("*define\nnumalias five,5\ncreatedebugwindow\ngame\n*start\nmov %1,five\ndebuglog 1\n"
                              "add %1,%1\nmov $2,\"あ\"\ndebuglog 0\nmov %3,%1\nend\n",
                              dir);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(sjisToUtf8(readFile(dir + "/debuglog.txt")),
              "old\r\n"
              "0.txt line:8 命令:add\r\n> add %1,%1\r\n"
              "数字変数%1へアクセス：値5\r\n"
              "0.txt line:9 命令:mov\r\n> mov $2,\"あ\"\r\n"
              "0.txt line:10 命令:debuglog\r\n> debuglog 0\r\n");
}

}  // namespace
}  // namespace vm::test

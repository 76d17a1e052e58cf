/*
 * Builds game folders and whole runs for the persistence tests: each helper wraps freshDir or
 * runScript from the shared test support, and linesWith filters the transcript the run's fake
 * platform recorded.
 */
#include "persist_fixture.h"

#include "graphics/bmp_file.h"
#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "test_support.h"

namespace vm::test {

std::string gameWithPicture(const std::string& name) {
    std::string dir = freshDir(name);
    Surface red;
    red.createBlank(4, 4);
    red.fill(0, 0, 4, 4, 0xFF0000);
    saveBmp(red, dir + "/red.bmp");
    return dir;
}

ScriptRun runGameIn(const std::string& dir, const std::string& define, const std::string& body) {
    // No line feed is added after `define`, so each define entry must end with its own.
    return runScript("*define\n" + define + "game\n*start\n" + body, dir);
}

std::vector<std::string> linesWith(const ScriptRun& run, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : run.platform->lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace vm::test

// Runs a script body as a whole game (an optional define block, then the
// body from *start to `end`) and reads variables back in UTF-8.
#pragma once

#include <string>

#include "platform/common/sjis.h"
#include "script_runner.h"

namespace vm::test {

inline ScriptRun play(const std::string& body, const std::string& define = "", const std::string& dir = "") {
    return runScript("*define\n" + define + "game\n*start\n" + body + "\nend\n", dir);
}

inline int32_t intVar(const ScriptRun& run, int n) { return run.engine->vars.getInt(n); }
inline std::string strVar(const ScriptRun& run, int n) { return sjisToUtf8(run.engine->vars.getStr(n)); }

// "caption | message" of a failed run, or "" when it ended normally.
inline std::string failure(const ScriptRun& run) {
    return run.errorCaption.empty() ? std::string() : run.errorCaption + " | " + run.errorMessage;
}

}  // namespace vm::test

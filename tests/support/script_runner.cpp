#include "script_runner.h"

#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "test_support.h"

namespace vm::test {

namespace {
std::string runFolderName() {
    static int counter = 0;
    return "run" + std::to_string(++counter);
}

void captureError(ScriptRun& run) {
    run.errorCaption = sjisToUtf8(run.engine->interp.lastErrorCaption);
    run.errorMessage = sjisToUtf8(run.engine->interp.lastErrorMessage);
}
}  // namespace

ScriptRun makeEngine(const std::string& utf8Script, const std::string& gameDir) {
    ScriptRun run;
    run.platform = std::make_unique<FakePlatform>();
    run.engine = std::make_unique<Engine>(*run.platform, gameDir);
    setScriptText(run.engine->script, utf8ToSjis(utf8Script));
    return run;
}

ScriptRun runScript(const std::string& utf8Script, const std::string& gameDir) {
    std::string dir = gameDir.empty() ? freshDir(runFolderName()) : gameDir;
    writeFile(dir + "/0.txt", utf8ToSjis(utf8Script));
    ScriptRun run;
    run.platform = std::make_unique<FakePlatform>();
    run.engine = std::make_unique<Engine>(*run.platform, dir);
    run.exitCode = runGame(*run.engine);
    captureError(run);
    return run;
}

int32_t evalInt(const std::string& utf8Expr, ScriptRun* failure) {
    ScriptRun run = makeEngine(utf8Expr + "\n");
    int32_t value = 0;
    try {
        run.engine->reader.pos = 0;
        value = run.engine->reader.intExpr();
        run.exitCode = 0;
    } catch (const ProgramExit& exit) {
        run.exitCode = exit.code;
    }
    captureError(run);
    if (failure) *failure = std::move(run);
    return value;
}

}  // namespace vm::test

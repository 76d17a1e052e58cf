/*
 * Runs UTF-8 scripts on the test platform. runGameIn writes the script as a Shift-JIS 0.txt and
 * runs the whole game, makeEngine only loads the text into a new engine, and evalInt reads one
 * integer expression from such an engine. After a run, captureError copies the interpreter's last
 * error caption and message onto the GameRun as UTF-8.
 */
#include "script_runner.h"

#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "test_support.h"

namespace vm::test {

namespace {
std::string runFolderName() {
    // The counter grows across the whole process rather than per test, giving run1, run2 and so
    // on.
    static int counter = 0;
    return "run" + std::to_string(++counter);
}

void captureError(GameRun& run) {
    const InterpState& in = run.engine->interp;
    run.errorCaption = sjisToUtf8(in.lastErrorCaption);
    run.errorMessage = sjisToUtf8(in.lastErrorMessage);
    // error stays empty whenever there is no caption, even if a message was left.
    if (!run.errorCaption.empty()) run.error = run.errorCaption + ": " + run.errorMessage;
}
}  // namespace

std::vector<std::string> GameRun::lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : platform->lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

GameRun runGameIn(const std::string& dir, const std::string& utf8Script, const RunSetup& setup,
                  std::unique_ptr<TestPlatform> platform) {
    writeFile(dir + "/0.txt", utf8ToSjis(utf8Script));
    GameRun run;
    run.platform = platform ? std::move(platform) : std::make_unique<TestPlatform>();
    run.engine = std::make_unique<Engine>(*run.platform, dir);
    if (setup) setup(*run.platform, *run.engine);
    // Timed input is queued after setup, so entries the setup adds to `input` are included.
    run.platform->queueTimedInput();
    run.exitCode = runGame(*run.engine);
    captureError(run);
    return run;
}

ScriptRun makeEngine(const std::string& utf8Script, const std::string& gameDir) {
    ScriptRun run;
    run.platform = std::make_unique<TestPlatform>();
    run.engine = std::make_unique<Engine>(*run.platform, gameDir);
    setScriptText(run.engine->script, utf8ToSjis(utf8Script));
    return run;
}

ScriptRun runScript(const std::string& utf8Script, const std::string& gameDir) {
    return runGameIn(gameDir.empty() ? freshDir(runFolderName()) : gameDir, utf8Script);
}

int32_t evalInt(const std::string& utf8Expr, ScriptRun* failure) {
    ScriptRun run = makeEngine(utf8Expr + "\n");
    int32_t value = 0;
    try {
        // Reading starts at the first byte of the script, which is the expression followed by its
        // newline.
        run.engine->reader.pos = 0;
        value = run.engine->reader.intExpr();
        run.exitCode = 0;
    } catch (const ProgramExit& exit) {
        // When a ProgramExit is thrown while reading, its code is kept and the returned value
        // stays 0.
        run.exitCode = exit.code;
    }
    captureError(run);
    if (failure) *failure = std::move(run);
    return value;
}

}  // namespace vm::test

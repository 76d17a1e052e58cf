#include "shell/program_commands.h"

#include <optional>
#include <string>

#include "engine.h"
#include "interp/command_args.h"
#include "platform/common/game_path.h"
#include "platform/common/process.h"
#include "platform/common/sjis.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace vm {

namespace {
constexpr uint32_t kWinexecPollMs = 10;
}  // namespace

// The transcript tells what is opened, as a headless run opens nothing.
void cmd_shell(Engine& e) {
    std::string target = e.reader.strExpr();
    e.transcript("shell: ", target);
    std::optional<std::string> path = findGameFile(e.gameDir, target);
    e.platform.openWithDesktop(path ? *path : sjisToUtf8(target));
}

// With a wait, the script stops until the program ends or the engine is
// told to go on; closing the window still ends the run meanwhile.
void cmd_winexec(Engine& e) {
    std::string command = e.reader.strExpr();
    bool wait = nextInt(e) != 0;
    stopAllSound(e);
    takeControlRequest();  // only requests made by this program count
    int pid = startProcess(sjisToUtf8(command), e.gameDir);
    if (pid < 0) return;
    if (!wait) {
        releaseProcess(pid);
        return;
    }
    while (!e.platform.waitForProcess(pid, kWinexecPollMs)) {
        ControlRequest request = takeControlRequest();
        if (request == ControlRequest::Close) {
            releaseProcess(pid);
            throw ProgramExit{0};
        }
        if (request == ControlRequest::Continue) {
            releaseProcess(pid);
            break;
        }
        pumpMessage(e);
    }
}

}  // namespace vm

/*
 * Starts child programs through /bin/sh with posix_spawn and tracks them by process id. In
 * spawnShell, the child reads standard input from /dev/null and its standard output becomes a copy
 * of our standard error. startProcess first installs SIGUSR1 and SIGUSR2 handlers and exports
 * VELMORA_PID, so a child can signal back. The handler keeps only the latest request in
 * pendingRequest, which takeControlRequest reads and clears.
 */
#include "platform/common/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vm {

namespace {

// 0 means none, 1 continue, 2 close; a later signal overwrites an earlier one.
volatile sig_atomic_t pendingRequest = 0;

// Only SIGUSR1 and SIGUSR2 are installed, so any other value here is SIGUSR2.
void onControlSignal(int signal) { pendingRequest = signal == SIGUSR1 ? 1 : 2; }

// Once, before the first program starts: the handlers and VELMORA_PID.
void listenForControlRequests() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    struct sigaction action {};
    action.sa_handler = onControlSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes blocking calls interrupted by these signals resume rather than fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
    sigaction(SIGUSR2, &action, nullptr);
    // Set before spawning, so the environ given to the child carries it.
    setenv("VELMORA_PID", std::to_string(getpid()).c_str(), 1);
}

int spawnShell(const std::vector<std::string>& args, const std::string& workDir) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // dup2(2, 1): the child's standard output becomes our standard error.
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    std::vector<char*> argv;
    // The strings in args outlive the spawn call; the const_cast is only for the char* signature.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn's error code is not kept; callers see only -1.
    return rc == 0 ? static_cast<int>(pid) : -1;
}

}  // namespace

// The target reaches the shell as $1, with "sh" as $0, so its characters are never parsed as shell
// syntax. The result only says whether that short shell exited with 0.
bool openWithDesktop(const std::string& target) {
    // The shell puts the opener in the background and ends at once, so the
    // opener is not our child and needs no reaping.
    int pid = spawnShell({"/bin/sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", target}, "");
    if (pid < 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int startProcess(const std::string& commandLine, const std::string& workDir) {
    listenForControlRequests();
    return spawnShell({"/bin/sh", "-c", commandLine}, workDir);
}

bool processFinished(int pid, uint32_t waitMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (true) {
        pid_t done = ::waitpid(pid, nullptr, WNOHANG);
        // A negative result, such as no such child, also counts as finished.
        if (done == pid || done < 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Polls every millisecond until the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void releaseProcess(int pid) {
    // The detached thread blocks in waitpid until the child ends, then exits.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

bool controlRequestPending() { return pendingRequest != 0; }

ControlRequest takeControlRequest() {
    sig_atomic_t request = pendingRequest;
    pendingRequest = 0;
    return request == 1 ? ControlRequest::Continue : request == 2 ? ControlRequest::Close : ControlRequest::None;
}

}  // namespace vm

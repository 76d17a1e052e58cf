// Starting other programs: the desktop's opener for documents and folders,
// and shell command lines that the engine may wait for.
#pragma once

#include <cstdint>
#include <string>

namespace vm {

// Opens a document, a folder, a program or an address with the desktop's
// default action (xdg-open), without waiting. False when it cannot start.
bool openWithDesktop(const std::string& target);

// Starts `/bin/sh -c commandLine` (UTF-8) in the folder `workDir`, with no
// standard input and its output sent to our standard error so that it never
// mixes with a transcript. Returns the process id, or -1.
int startProcess(const std::string& commandLine, const std::string& workDir);

// Waits at most `waitMs` for the process to end; true once it has ended.
bool processFinished(int pid, uint32_t waitMs);

// A program started by startProcess() finds our process id in VELMORA_PID and
// may send SIGUSR1 (go on with the script) or SIGUSR2 (end the engine), the
// two requests a waiting `winexec` listens for. Each request is taken once.
enum class ControlRequest { None, Continue, Close };
ControlRequest takeControlRequest();
// Whether a request waits to be taken (it stays pending).
bool controlRequestPending();

// The engine no longer waits for the process: it is reaped in the background
// when it ends, so no finished process lingers.
void releaseProcess(int pid);

}  // namespace vm

// velmora-lint: checks a game's scripts before a player meets their faults.
#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine.h"
#include "lint.h"
#include "platform/backends.h"

namespace {

// Printed to stdout for --help and to stderr after a bad argument; the exit statuses it lists
// match the returns in main: 2 for option or folder problems, 1 when any finding counts as an
// error.
const char kUsage[] =
    "usage: velmora-lint [--json] [--werror] GAME_DIR\n"
    "Checks the scripts of the game in GAME_DIR and prints one line per finding:\n"
    "  FILE:LINE: error|warning: message\n"
    "\n"
    "  --json     one JSON object per finding instead\n"
    "  --werror   count warnings as errors\n"
    "\n"
    "Exit status: 0 without errors, 1 with errors, 2 when GAME_DIR cannot be read.\n";

struct Options {
    bool json = false;
    bool werror = false;
    std::string gameDir;
};

// Help exits the process at once with status 0 and never returns. Any unknown argument starting
// with '-' is rejected, and so is a second operand: in "velmora-lint a b", "a" becomes gameDir and
// "b" fails. A false return makes main exit with 2, as does a missing GAME_DIR.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--werror") {
            o.werror = true;
        } else if (arg.starts_with("-") || !o.gameDir.empty()) {
            std::fprintf(stderr, "velmora-lint: unexpected argument '%s'\n%s", arg.c_str(), kUsage);
            return false;
        } else {
            o.gameDir = arg;
        }
    }
    if (o.gameDir.empty()) {
        std::fputs(kUsage, stderr);
        return false;
    }
    return true;
}

// Opens and closes the folder only as a test. On failure the errno left by opendir is what main
// reports through strerror.
bool readableFolder(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    closedir(dir);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) return 2;
    if (!readableFolder(o.gameDir)) {
        std::fprintf(stderr, "velmora-lint: cannot read the folder %s: %s\n", o.gameDir.c_str(), std::strerror(errno));
        return 2;
    }
    // The engine wants a platform; a headless one that prints nothing. The
    // checker never shows a box or a window.
    vm::HeadlessOptions quiet;
    quiet.echoTranscript = false;
    std::string problem;
    std::unique_ptr<vm::Platform> platform = vm::makeHeadlessPlatform(quiet, problem);
    if (!platform) {
        std::fprintf(stderr, "velmora-lint: %s\n", problem.c_str());
        return 2;
    }
    // The script is loaded before lintScript reads it. placeFindings then turns script positions
    // into file names and lines.
    vm::Engine engine(*platform, o.gameDir);
    vm::loadScript(engine.script, engine.gameDir);
    bool errors = false;
    for (const vm::lint::PlacedFinding& f : vm::lint::placeFindings(engine, vm::lint::lintScript(engine))) {
        vm::lint::PlacedFinding shown = f;
        // With --werror every finding is promoted before it is both counted and printed, so the
        // printed severity always agrees with the exit status.
        if (o.werror) shown.severity = vm::lint::Severity::Error;
        errors = errors || shown.severity == vm::lint::Severity::Error;
        std::puts((o.json ? vm::lint::formatJson(shown) : vm::lint::formatText(shown)).c_str());
    }
    // 1 if at least one shown finding was an error, even when warnings were also printed.
    return errors ? 1 : 0;
}

// velmora: runs a game from its folder, in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine.h"
#include "platform/backends.h"
#include "platform/record/recording_platform.h"
#include "platform/common/game_path.h"
#include "platform/common/instance_lock.h"
#include "platform/common/sjis_literal.h"
#include "platform/common/wall_clock.h"
#include "shell/message_box.h"
#include "shell/shell.h"

namespace {

// Printed as is by --help. The options it names are matched one by one in parseOptions.
const char kUsage[] =
    "usage: velmora [options] [GAME_DIR]\n"
    "Runs the game in GAME_DIR (default: the current folder).\n"
    "\n"
    "  --headless             no window, no sound device, virtual clock\n"
    "  --input FILE           scripted input for a headless run\n"
    "  --record FILE          write the player's input of a window run as such a file\n"
    "  --shot MS:FILE         write what the window shows at virtual time MS\n"
    "                         (BMP; PNG when FILE ends in .png); repeatable\n"
    "  --shot-at-exit FILE    write what the window shows when the run ends\n"
    "  --until MS             end the run at virtual time MS as a confirmed close\n"
    "  --audio-out FILE.wav   write the whole sound of a headless run (44.1 kHz, 16-bit stereo)\n"
    "  --seed N               seed of the script's random numbers (headless; default 1)\n"
    "  --clock YYYY-MM-DDTHH:MM:SS\n"
    "                         local time at the start of a headless run\n"
    "                         (default 2000-01-01T00:00:00)\n"
    "  --trace                also print \"command: NAME\" for every command\n"
    "  --list-commands        print every built-in command and exit\n"
    "  --help, --version\n"
    "\n"
    "Without a display (no DISPLAY or WAYLAND_DISPLAY) the run is headless.\n";

// headlessOptions goes as a whole to makeHeadlessPlatform, and recordFile is used only when a
// window opens.
struct Options {
    bool headless = false;
    bool trace = false;
    bool listCommands = false;
    std::string gameDir = ".";
    vm::HeadlessOptions headlessOptions;
    std::string recordFile;
};

// Exit status 2 marks a bad command line. main returns the same status for an unreadable game
// folder and for a second running instance.
[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "velmora: %s\n(see velmora --help)\n", message.c_str());
    std::exit(2);
}

// Base 10 only, and the whole text must be digits: "1500" gives 1500, while "", "15ms" or a value
// above 0xFFFFFFFF fail.
bool parseNumber(const char* text, uint32_t& out) {
    char* end = nullptr;
    unsigned long v = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0' || v > 0xFFFFFFFFul) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

vm::HeadlessOptions::Shot parseShot(const std::string& arg) {
    // Splits at the first colon, so "2500:out:a.png" gives time 2500 and file "out:a.png". An
    // empty time or an empty file is a usage error.
    size_t colon = arg.find(':');
    vm::HeadlessOptions::Shot shot;
    if (colon == std::string::npos || !parseNumber(arg.substr(0, colon).c_str(), shot.atMs) ||
        colon + 1 == arg.size())
        usageError("--shot wants MS:FILE, got '" + arg + "'");
    shot.file = arg.substr(colon + 1);
    return shot;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    bool haveDir = false;
    // Arguments are handled left to right, so --help exits before any later bad argument is looked
    // at, while an earlier bad one exits first. A repeated option keeps its last value, except
    // --shot, which appends.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the value, even one starting with '-', and steps i past it so
        // it is not parsed again.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--version") {
            std::printf("velmora %s\n", VELMORA_VERSION);
            std::exit(0);
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--record") {
            o.recordFile = value();
        } else if (arg == "--input") {
            o.headlessOptions.inputFile = value();
        } else if (arg == "--shot") {
            o.headlessOptions.shots.push_back(parseShot(value()));
        } else if (arg == "--shot-at-exit") {
            o.headlessOptions.shotAtExit = value();
        } else if (arg == "--until") {
            if (!parseNumber(value().c_str(), o.headlessOptions.untilMs)) usageError("--until wants a number of ms");
        } else if (arg == "--audio-out") {
            o.headlessOptions.audioOutFile = value();
        } else if (arg == "--seed") {
            if (!parseNumber(value().c_str(), o.headlessOptions.seed)) usageError("--seed wants a number");
        } else if (arg == "--clock") {
            std::optional<vm::WallClock> clock = vm::parseWallClock(value());
            if (!clock) usageError("--clock wants YYYY-MM-DDTHH:MM:SS");
            o.headlessOptions.clock = *clock;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--list-commands") {
            o.listCommands = true;
        } else if (!arg.empty() && arg[0] == '-') {
            usageError("unknown option " + arg);
        } else if (haveDir) {
            usageError("only one game folder can be given");
        } else {
            o.gameDir = arg;
            haveDir = true;
        }
    }
    return o;
}

void listCommands() {
    vm::Dispatcher dispatcher;
    for (const vm::CommandName& n : vm::builtinCommandNames()) {
        // Each line gives the name, the phase (define or any) and whether the dispatcher has a
        // built-in with a function for it.
        const vm::BuiltinCommand* b = dispatcher.findBuiltin(n.name, true);
        std::printf("%s %s %s\n", n.name, n.phase == vm::Phase::DefineOnly ? "define" : "any",
                    b && b->fn ? "ready" : "missing");
    }
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wl && *wl);
}

std::unique_ptr<vm::Platform> makePlatform(Options& o) {
    std::string error;
    // --record wraps only the window platform. A failed wrap ends the run, while a failed window
    // falls back to headless with a message.
    if (!o.headless && hasDisplay()) {
        auto sdl = vm::makeSdlPlatform(error);
        if (sdl && !o.recordFile.empty()) {
            sdl = vm::makeRecordingPlatform(std::move(sdl), o.recordFile, error);
            if (!sdl) usageError(error);
        }
        if (sdl) return sdl;
        std::fprintf(stderr, "velmora: no window (%s); running headless\n", error.c_str());
    }
    // Reached when --headless was given, no display exists or the window failed. In these cases
    // --record has no effect.
    auto headless = vm::makeHeadlessPlatform(o.headlessOptions, error);
    if (!headless) usageError(error);
    return headless;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    // --list-commands needs no game folder, so it is handled before the folder check.
    if (options.listCommands) {
        listCommands();
        return 0;
    }
    if (!vm::isReadableFolder(options.gameDir)) {
        std::fprintf(stderr, "velmora: cannot open the game folder '%s'\n", options.gameDir.c_str());
        return 2;
    }
    std::unique_ptr<vm::Platform> platform = makePlatform(options);
    // The engine is built before the lock check because the message box below is shown through it.
    vm::Engine engine(*platform, options.gameDir);
    engine.interp.trace = options.trace;
    vm::InstanceLock lock;
    // Only HeldElsewhere stops the run. Other acquire results go on to runGame, and lock stays in
    // scope until runGame returns.
    if (lock.acquire(options.gameDir) == vm::InstanceLock::Result::HeldElsewhere) {
        vm::showMessageBox(engine, vm::sj("起動エラー"), vm::sj("同時に二つ実行しないでください"), vm::MsgButtons::Ok,
                           vm::MsgIcon::Stop);
        platform->finish();
        return 2;
    }
    return vm::runGame(engine);
}

/*
 * Runs the game from start-up to exit and pumps window events. runGame repeats the start-up
 * (reset, config, script, define block, environment) and the game phase while `definereset` asks
 * for it. Any ProgramExit thrown below ends that loop, and the exit-time saving runs after it.
 * Events come first from the shell's pending queue, then from the platform. pumpMessage sleeps,
 * runs the 30 ms sound tick when due, takes one event and lets handleEvent turn it into input
 * flags or actions.
 */
#include "shell/shell.h"

#include <algorithm>

#include "debug/debug_window.h"
#include "engine.h"
#include "graphics/scene.h"
#include "interp/main_loop.h"
#include "plugin/plugins.h"
#include "persist/persist.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "script/labels.h"
#include "shell/environment.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "sound/sound.h"
#include "text/modes.h"
#include "text/traps.h"

namespace vm {

namespace {

// The period of the sound tick checked by pumpEvent.
constexpr uint32_t kTickMs = 30;

// Everything the define block may set goes back to its start-up value.
void resetInterpreter(Engine& e) {
    // Only the trace switch survives the reset.
    bool trace = e.interp.trace;
    e.interp = InterpState{};
    e.interp.trace = trace;
    e.vars.resetAll();
    e.gosub.depth = 0;
    e.dispatcher.userCommands.clear();
    e.persist = PersistState{};
    e.debug = DebugState{};
}

// The order matters. The save folder is read before the globals, which are read from it. The
// built-in bar exists before the define block so resetmenu and insertmenu can reshape it. The
// environment is applied last, through menu commands, onto the final bar. menuCustomised is
// cleared so resetmenu works again after `definereset`.
void loadAndDefine(Engine& e) {
    resetInterpreter(e);
    readConfig(e);
    detectDebugMode(e);
    readSaveFolder(e);
    loadScript(e.script, e.gameDir);
    createScreenSurfaces(e);
    initScene(e);
    e.vars.clearLocals(e.script.globalBorder);
    readGlobals(e);
    buildLabelTable(e);
    resetWindow(e);
    e.shell.menuCustomised = false;
    buildResourceMenu(e);
    runMainLoop(e, true);
    readAfterDefine(e);
    applyEnvironment(e);
}

// The window is followed by a 500 ms pause.
void showWindow(Engine& e) {
    // The bar first: the window opens with its room, at its final size.
    publishMenuBar(e);
    e.platform.openWindow(e.script.screenWidth, e.script.screenHeight, sjisToUtf8(e.shell.title));
    e.shell.windowOpen = true;
    e.frame.showFrom(e.gfx.displaySurface, wholeScreen(e));
    e.platform.sleep(500);
}

// Runs the game phase until the main loop is told to stop. Returns true when
// the whole start-up must run again (`definereset`).
bool runGamePhase(Engine& e) {
    // Each exit of the main loop restarts the routine until a quit or end request is set.
    InterpState& in = e.interp;
    while (!in.quitFlag && !in.endRequest) {
        restartRoutine(e);
        e.platform.sleep(5);
        runMainLoop(e, false);
    }
    return in.definereset;
}

// The 30 ms window timer: the sound's tick.
void onTick(Engine& e) { soundTimerTick(e); }

// Anything but Yes returns, and the game goes on.
void confirmClose(Engine& e) {
    MsgAnswer a = showMessageBox(e, sj("終了確認"), sj("終了しますか？"), MsgButtons::YesNo, MsgIcon::Question);
    if (a != MsgAnswer::Yes) return;
    e.shell.exitFlag = true;
    throw ProgramExit{0};
}

// A release while skip or auto mode runs only ends those modes.
bool releaseEndsModes(InputFlags& in) {
    // Returns false, touching nothing, when neither mode is running.
    if (!in.autoMode && !in.skipToChoice) return false;
    in.autoMode = in.skipToChoice = false;
    return true;
}

// leftHeld is cleared even when the release only ends a mode; the position and click value are
// recorded only for a real click.
void onLeftUp(Engine& e, const Event& ev) {
    InputFlags& in = e.shell.input;
    in.leftHeld = false;
    if (releaseEndsModes(in)) return;
    in.leftClick = true;
    stopClickedVoice(e);
    in.mouseX = ev.x;
    in.mouseY = ev.y;
    noteClickValue(e, 1);
}

void onRightUp(Engine& e) {
    InputFlags& in = e.shell.input;
    if (releaseEndsModes(in)) return;
    in.rightClick = true;
    noteClickValue(e, -1);
}

// Any character ends skip-to-choice. Space and Enter count as a left click, 'n' starts skip mode
// again, and 'd' opens the debug window only for numbered scripts.
void onChar(Engine& e, int c) {
    InputFlags& in = e.shell.input;
    in.lastChar = c;
    in.skipToChoice = false;
    if (c == ' ' || c == '\r') in.leftClick = true;
    if (c == 'n') startSkipMode(e);
    if (c == 'd' && e.script.numbered) openDebugWindow(e);
}

void onMenu(Engine& e, int id) {
    if (id == kStepCheckBoxId) return toggleDebugStep(e);
    runMenuCommand(e, id);
}

// Both the current and the click position are set; only a left press marks the button held.
void onPress(InputFlags& in, const Event& ev) {
    if (ev.type == Event::Type::LeftDown) in.leftHeld = true;
    in.mouseX = in.clickX = ev.x;
    in.mouseY = in.clickY = ev.y;
}

// Moves what the platform has queued into the shell's own queue, so that
// some kinds can be looked for or dropped before their turn.
void drainPlatformEvents(Engine& e) {
    // A script that loops without waiting still looks at the queue; moves
    // are merged and the queue is bounded so that it cannot grow for ever.
    constexpr size_t kMaxPending = 4096;
    // Consecutive moves are merged so that only the latest position is kept. Draining stops at
    // 4096 events or right after ConfirmedClose.
    std::deque<Event>& q = e.shell.pending;
    Event ev;
    while (q.size() < kMaxPending && e.platform.pollEvent(ev)) {
        if (ev.type == Event::Type::MouseMove && !q.empty() && q.back().type == Event::Type::MouseMove) {
            q.back() = ev;
            continue;
        }
        q.push_back(ev);
        if (ev.type == Event::Type::ConfirmedClose) break;
    }
}

// The pending queue goes first so that drained events keep their order before newer platform
// events.
bool nextEvent(Engine& e, Event& ev) {
    if (e.shell.pending.empty()) return e.platform.pollEvent(ev);
    ev = e.shell.pending.front();
    e.shell.pending.pop_front();
    return true;
}

}  // namespace

// lastEvent is recorded for every type, even those with no action.
void handleEvent(Engine& e, const Event& ev) {
    InputFlags& in = e.shell.input;
    in.lastEvent = ev.type;
    switch (ev.type) {
    case Event::Type::Char: onChar(e, ev.value); break;
    case Event::Type::MouseMove:
        in.mouseX = ev.x;
        in.mouseY = ev.y;
        noteMenuPointer(e, ev.y);
        break;
    case Event::Type::Menu: onMenu(e, ev.value); break;
    case Event::Type::LeftDown:
    case Event::Type::RightDown: onPress(in, ev); break;
    case Event::Type::LeftUp: onLeftUp(e, ev); break;
    case Event::Type::RightUp: onRightUp(e); break;
    case Event::Type::Wheel: in.wheelDelta = ev.value; break;
    case Event::Type::Close: confirmClose(e); break;
    case Event::Type::DebugClosed: closeDebugWindow(e); break;
    // Already confirmed: exits without asking.
    case Event::Type::ConfirmedClose:
        e.shell.exitFlag = true;
        throw ProgramExit{0};
    default: break;
    }
}

bool skipModeOn(const Engine& e) { return e.shell.input.skipToChoice; }
bool autoModeOn(const Engine& e) { return e.shell.input.autoMode; }
bool skipping(Engine& e) { return skipModeOn(e) || skipKeyHeld(e); }

// The tick runs at most once per call, and lastTick jumps to now instead of catching up. Example:
// lastTick 100 and now 170 run one tick and set lastTick to 170.
bool pumpEvent(Engine& e, Event& ev, bool slow) {
    e.platform.sleep(slow ? 5 : 2);
    if (e.platform.now() - e.shell.lastTick >= kTickMs) {
        e.shell.lastTick = e.platform.now();
        onTick(e);
    }
    return nextEvent(e, ev);
}

bool pumpMessage(Engine& e, bool slow) {
    Event ev;
    if (!pumpEvent(e, ev, slow)) return false;
    handleEvent(e, ev);
    return true;
}

// Events are drained first so that releases and characters the platform already holds are dropped
// too; presses and moves stay queued.
void discardPendingClicks(Engine& e) {
    drainPlatformEvents(e);
    std::erase_if(e.shell.pending,
                  [](const Event& ev) { return ev.type == Event::Type::LeftUp || ev.type == Event::Type::Char; });
}

bool takePendingLeftUp(Engine& e) {
    drainPlatformEvents(e);
    auto& q = e.shell.pending;
    auto it = std::find_if(q.begin(), q.end(), [](const Event& ev) { return ev.type == Event::Type::LeftUp; });
    if (it == q.end()) return false;
    q.erase(it);
    return true;
}

void endIfIdle(Engine& e) {
    // Events already taken from the platform are input still to come.
    if (e.shell.pending.empty() && e.platform.waitForInputIdle()) {
        ScriptLocation where = locate(e.script, e.reader.pos);
        e.platform.transcript("idle: " + scriptFileName(e.gameDir, where.file) + " line " +
                              std::to_string(where.line));
        throw ProgramExit{0};
    }
}

void inputWaitStep(Engine& e, bool slow) {
    endIfIdle(e);
    pumpMessage(e, slow);
}

// Before the window opens the title is only stored; showWindow uses it.
void setWindowTitle(Engine& e, const std::string& sjisTitle) {
    e.shell.title = sjisTitle;
    if (e.shell.windowOpen) e.platform.setTitle(sjisToUtf8(sjisTitle));
}

// The window opens on the first pass only; later passes after `definereset` resize it.
int runGame(Engine& e) {
    int code = 0;
    try {
        bool again = true;
        while (again) {
            loadAndDefine(e);
            initializeLayers(e);
            if (!e.shell.windowOpen) {
                showWindow(e);
            } else {
                e.platform.resizeWindow(e.script.screenWidth, e.script.screenHeight);
            }
            again = runGamePhase(e);
        }
    } catch (const ProgramExit& exit) {
        code = exit.code;
    }
    finalizeLayers(e);
    writeGlobalDataAtExit(e);
    // The environment is written only when a script was loaded.
    if (e.script.length() > 0) writeEnvironment(e);
    e.platform.finish();
    return code;
}

}  // namespace vm

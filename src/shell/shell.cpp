#include "shell/shell.h"

#include "engine.h"
#include "graphics/scene.h"
#include "interp/main_loop.h"
#include "platform/common/sjis.h"
#include "platform/common/sjis_literal.h"
#include "script/labels.h"
#include "shell/message_box.h"

namespace vm {

namespace {

constexpr uint32_t kTickMs = 30;

// Everything the define block may set goes back to its start-up value.
void resetInterpreter(Engine& e) {
    bool trace = e.interp.trace;
    e.interp = InterpState{};
    e.interp.trace = trace;
    e.vars.resetAll();
    e.gosub.depth = 0;
    e.dispatcher.userCommands.clear();
    e.persist = PersistState{};
}

void loadAndDefine(Engine& e) {
    resetInterpreter(e);
    loadScript(e.script, e.gameDir);
    createScreenSurfaces(e);
    initScene(e);
    e.vars.clearLocals(e.script.globalBorder);
    buildLabelTable(e);
    resetWindow(e);
    runMainLoop(e, true);
}

void showWindow(Engine& e) {
    e.platform.openWindow(e.script.screenWidth, e.script.screenHeight, sjisToUtf8(e.shell.title));
    e.shell.windowOpen = true;
    e.platform.present(e.gfx.displayView(), Rect{0, 0, e.script.screenWidth, e.script.screenHeight});
    e.platform.sleep(500);
    e.shell.lastTick = e.platform.now();
}

// Runs the game phase until the main loop is told to stop. Returns true when
// the whole start-up must run again (`definereset`).
bool runGamePhase(Engine& e) {
    InterpState& in = e.interp;
    while (!in.quitFlag && !in.endRequest) {
        restartRoutine(e);
        e.platform.sleep(5);
        runMainLoop(e, false);
    }
    return in.definereset;
}

void onTick(Engine& e) {
    if (e.shell.timerHold < 0) {
        ++e.shell.timerHold;
        return;
    }
}

void confirmClose(Engine& e) {
    MsgAnswer a = showMessageBox(e, sj("終了確認"), sj("終了しますか？"), MsgButtons::YesNo, MsgIcon::Question);
    if (a != MsgAnswer::Yes) return;
    e.shell.exitFlag = true;
    throw ProgramExit{0};
}

void onLeftUp(Engine& e, const Event& ev) {
    InputFlags& in = e.shell.input;
    if (in.autoMode || in.skipToChoice) {
        in.autoMode = in.skipToChoice = false;
        return;
    }
    in.leftClick = true;
    in.mouseX = ev.x;
    in.mouseY = ev.y;
}

void onRightUp(Engine& e) {
    InputFlags& in = e.shell.input;
    if (in.autoMode || in.skipToChoice) {
        in.autoMode = in.skipToChoice = false;
        return;
    }
    in.rightClick = true;
}

}  // namespace

void handleEvent(Engine& e, const Event& ev) {
    InputFlags& in = e.shell.input;
    switch (ev.type) {
    case Event::Type::Char:
        in.lastChar = ev.value;
        if (ev.value == ' ' || ev.value == '\r') in.leftClick = true;
        break;
    case Event::Type::MouseMove:
    case Event::Type::LeftDown:
        in.mouseX = ev.x;
        in.mouseY = ev.y;
        break;
    case Event::Type::LeftUp: onLeftUp(e, ev); break;
    case Event::Type::RightUp: onRightUp(e); break;
    case Event::Type::Wheel: in.wheelDelta = ev.value; break;
    case Event::Type::Close: confirmClose(e); break;
    case Event::Type::ConfirmedClose:
        e.shell.exitFlag = true;
        throw ProgramExit{0};
    default: break;
    }
}

bool pumpMessage(Engine& e, bool slow) {
    e.platform.sleep(slow ? 5 : 2);
    if (e.platform.now() - e.shell.lastTick >= kTickMs) {
        e.shell.lastTick = e.platform.now();
        onTick(e);
    }
    Event ev;
    if (!e.platform.pollEvent(ev)) return false;
    handleEvent(e, ev);
    return true;
}

void inputWaitStep(Engine& e) {
    if (e.platform.waitForInputIdle()) {
        ScriptLocation where = locate(e.script, e.reader.pos);
        e.platform.transcript("idle: " + scriptFileName(e.gameDir, where.file) + " line " +
                              std::to_string(where.line));
        throw ProgramExit{0};
    }
    pumpMessage(e);
}

void setWindowTitle(Engine& e, const std::string& sjisTitle) {
    e.shell.title = sjisTitle;
    if (e.shell.windowOpen) e.platform.setTitle(sjisToUtf8(sjisTitle));
}

int runGame(Engine& e) {
    int code = 0;
    try {
        bool again = true;
        while (again) {
            loadAndDefine(e);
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
    e.platform.finish();
    return code;
}

}  // namespace vm

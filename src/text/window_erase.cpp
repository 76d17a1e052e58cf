/*
 * Hides the text window and its chip sprites, waits in the input loop for a click, Space or
 * Escape, then shows both again. windowErase clears windowWanted and windowDrawn before the first
 * redraw so the window is left out of it, and restores windowWanted before the second redraw.
 */
#include "text/window_erase.h"

#include "engine.h"
#include "graphics/scene.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "text/text_window.h"
#include "text/waits.h"

namespace vm {

namespace {

void showChips(Engine& e, bool visible) {
    for (int n : e.text.window.windowChips) setSpriteVisible(e, n, visible);
}

bool spaceOrEscapeDown(Engine& e) { return e.platform.keyDown(key::Space) || e.platform.keyDown(key::Escape); }

void waitForWindowBack(Engine& e) {
    InputFlags& in = e.shell.input;
    // Old clicks are cleared so that only input arriving after the hide brings the window back.
    in.leftClick = in.rightClick = false;
    while (!in.leftClick && !in.rightClick && !spaceOrEscapeDown(e) && !waitAborted(e)) {
        inputWaitStep(e);
        waitTick(e);
    }
    // The key that brought the window back must not also act on what follows.
    while (spaceOrEscapeDown(e) && !waitAborted(e)) pumpMessage(e);
    in.leftClick = in.rightClick = false;
}

}  // namespace

void windowErase(Engine& e) {
    TextWindow& w = e.text.window;
    if (!w.windowDrawn) return;
    const int32_t wanted = w.windowWanted;
    w.windowWanted = 0;
    w.windowDrawn = 0;
    showChips(e, false);
    showArea(e, windowRect(e, 2), true);
    waitForWindowBack(e);
    w.windowWanted = wanted;
    showChips(e, true);
    showArea(e, windowRect(e, 2), true);
}

}  // namespace vm

// The parts a click wait hands over to and that are built above the text
// engine: the right-click menu, the lookback, the global save data and the
// save points. Those subsystems will install their own; the defaults are
// what runs until then: a right click hides the window until the next
// click, the wheel opens the lookback and nothing is saved.
#pragma once

namespace vm {

struct Engine;

class WaitHandlers {
public:
    virtual ~WaitHandlers() = default;
    // Whether rightClick() carries out the right-click mode (menu,
    // subroutine); when false the window is hidden until the next click.
    virtual bool handlesRightClick() const { return false; }
    virtual void rightClick(Engine&) {}
    // The wheel turned away from the player at a wait, or the right-click
    // mode is the lookback: the lookback of text/lookback.cpp by default.
    virtual void openLookback(Engine& e);
    // A click wait has lasted a second: the global data goes to disk.
    virtual void saveGlobals(Engine&) {}
    // The window is empty after a page wait: a save point at the read position.
    virtual void takeSavePoint(Engine&) {}
};

}  // namespace vm

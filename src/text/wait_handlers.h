// What a click wait hands over to above the text engine: the lookback. The
// default opens the lookback of text/lookback.cpp; a test may install its own.
#pragma once

namespace vm {

struct Engine;

class WaitHandlers {
public:
    virtual ~WaitHandlers() = default;
    // The wheel turned away from the player at a wait, or the right-click
    // mode is the lookback.
    virtual void openLookback(Engine& e);
};

}  // namespace vm

// What a click wait hands over to that is not built yet: the lookback. The
// default opens nothing; the lookback will install its own.
#pragma once

namespace vm {

struct Engine;

class WaitHandlers {
public:
    virtual ~WaitHandlers() = default;
    // The wheel turned towards the player at a click wait.
    virtual void openLookback(Engine&) {}
};

}  // namespace vm

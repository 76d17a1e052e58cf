// State of the text subsystem, one member of Engine.
#pragma once

#include "text/page_log.h"
#include "text/text_engine_state.h"
#include "text/wait_state.h"

namespace vm {

struct TextState {
    TextEngineState display;  // the text display engine
    WaitState waits;          // clicks, waits, modes, traps, cursors
    PageLog log;              // the pages the lookback reads
};

}  // namespace vm

// State of the persistence subsystem: logs, read marks, save options.
#pragma once

#include "persist/name_log.h"

namespace vm {

struct PersistState {
    NameLog fileLog;
    NameLog labelLog;
    bool fileLogEnabled = false;
    bool labelLogEnabled = false;
};

}  // namespace vm

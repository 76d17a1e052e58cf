// State of the debug subsystem, one member of Engine.
#pragma once

namespace vm {

struct DebugState {};

}  // namespace vm

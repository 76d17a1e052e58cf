// State of the persist subsystem, one member of Engine.
#pragma once

namespace vm {

struct PersistState {};

}  // namespace vm

// State of the resource subsystem, one member of Engine.
#pragma once

namespace vm {

struct ResourceState {};

}  // namespace vm

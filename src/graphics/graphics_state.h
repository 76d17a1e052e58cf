// State of the graphics subsystem, one member of Engine.
#pragma once

namespace vm {

struct GraphicsState {};

}  // namespace vm

// State of the text subsystem, one member of Engine.
#pragma once

namespace vm {

struct TextState {};

}  // namespace vm

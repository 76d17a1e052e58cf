// State of the plugin subsystem, one member of Engine.
#pragma once

namespace vm {

struct PluginState {};

}  // namespace vm

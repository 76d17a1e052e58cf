// Inside the plug-in subsystem: the commands and the seams of each plug-in
// kind, one file per kind.
#pragma once

namespace vm {

struct Engine;

void cmd_exec_dll(Engine& e);      // script_plugins.cpp
void cmd_setlayer(Engine& e);      // layer_plugins.cpp
void cmd_layermessage(Engine& e);  // layer_plugins.cpp
void cmd_spi(Engine& e);           // image_plugins.cpp

void connectLayerPlugins(Engine& e);
void connectEffectPlugins(Engine& e);
void connectImagePlugins(Engine& e);
void connectArchivePlugins(Engine& e);

}  // namespace vm

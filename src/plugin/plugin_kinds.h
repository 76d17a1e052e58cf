// Inside the plug-in subsystem: the commands and what each plug-in kind
// offers the engine's seams, one file per kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/graphics_plugins.h"

namespace vm {

struct Engine;

void cmd_exec_dll(Engine& e);      // script_plugins.cpp
void cmd_setlayer(Engine& e);      // layer_plugins.cpp
void cmd_layermessage(Engine& e);  // layer_plugins.cpp
void cmd_spi(Engine& e);           // image_plugins.cpp

// layer_plugins.cpp
bool tickLayer(Engine& e, int layer, uint32_t now);
void drawLayer(Engine& e, int layer, Surface& scene, const ClipRect& clip);
// effect_plugins.cpp
bool runEffectPlugin(Engine& e, const std::string& library, const std::string& parameters, int duration,
                     const ClipRect& rect);
// image_plugins.cpp
PluginPictureResult decodeWithImageReader(Engine& e, Surface& pic, std::string_view ext,
                                          const PluginPictureSource& source);
// archive_plugins.cpp
bool archiveReaderUsable(Engine& e, std::string_view library);
std::optional<std::string> extractWithArchiveReader(Engine& e, std::string_view archive, std::string_view library,
                                                    std::string_view name);

}  // namespace vm

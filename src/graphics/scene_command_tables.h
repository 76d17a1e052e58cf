// The command tables of the scene files; scene_commands_pictures.cpp joins them into
// sceneCommands().
#pragma once

#include <span>

#include "interp/command.h"

namespace vm {

std::span<const CommandSpec> scenePictureCommands();  // scene_commands_pictures.cpp
std::span<const CommandSpec> sceneSpriteCommands();   // scene_commands_sprites.cpp
std::span<const CommandSpec> sceneDrawCommands();     // scene_commands_draw.cpp
std::span<const CommandSpec> effectCommands();        // effects_commands.cpp
std::span<const CommandSpec> imageUtilityCommands();  // image_utils_commands.cpp

}  // namespace vm

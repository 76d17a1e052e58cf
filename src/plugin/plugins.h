// What the rest of the engine asks of the plug-in subsystem.
#pragma once

#include <string>
#include <string_view>

namespace vm {

struct Engine;

// Hands graphics and resources the plug-in readers, layers and effects.
void connectPlugins(Engine& e);

// Every layer's Initialize with its parameter; at the start of the game.
void initializeLayers(Engine& e);
// Every layer's Finalize; when the run ends (`end`, a confirmed close, an error).
void finalizeLayers(Engine& e);

// Converts the sound file `source` into `destination` (host paths) with the
// `expand` entry of a sound converter library (a script path). False when
// the library or its entry is missing or nothing was written.
bool expandSound(Engine& e, std::string_view library, const std::string& source, const std::string& destination);

}  // namespace vm

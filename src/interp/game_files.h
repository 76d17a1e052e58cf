// The game files that utility commands read: a loose file in the game
// folder first, then the archives when the script switched them on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

struct Engine;

// The whole bytes, or nullopt when the file is nowhere or larger than maxBytes.
std::optional<std::string> readGameFile(Engine& e, std::string_view name, size_t maxBytes);

bool gameFileFound(Engine& e, std::string_view name);

}  // namespace vm

#include "interp/game_files.h"

#include "engine.h"
#include "interp/file_read.h"
#include "platform/common/game_path.h"

namespace vm {

std::optional<std::string> readGameFile(Engine& e, std::string_view name, size_t maxBytes) {
    std::optional<std::string> path = findGameFile(e.gameDir, name);
    if (!path) return std::nullopt;
    return readFileCapped(*path, maxBytes);
}

bool gameFileFound(Engine& e, std::string_view name) { return gameFileExists(e.gameDir, name); }

}  // namespace vm

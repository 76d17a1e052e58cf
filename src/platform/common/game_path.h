// Finding a game's files as a script names them: "\" and "/" both separate
// folders and every name matches whatever its case (as on the original
// platform). Script names are Shift-JIS; folder entries are UTF-8 or raw bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Host path of an existing file or folder named by `scriptPath` below `root`,
// or nullopt. An absolute script path is looked up from "/".
std::optional<std::string> findGameFile(const std::string& root, std::string_view scriptPath);

// Host path for writing a file named by `scriptPath`: existing folders and an
// existing file are matched case-insensitively, a missing last part keeps the
// script's spelling.
std::string gamePathForWrite(const std::string& root, std::string_view scriptPath);

bool gameFileExists(const std::string& root, std::string_view scriptPath);

// Whether `path` is a folder we may list and enter (the game folder).
bool isReadableFolder(const std::string& path);

}  // namespace vm

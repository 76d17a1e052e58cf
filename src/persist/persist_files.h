// Where saves, global data and logs live, and the one place their files are
// read and written. Names are bare file names ("save3.dat", "gloval.sav").
//
// The folder is the game folder, or the `savedir` folder below it. When that
// cannot be written (a game installed read-only), files go to
// $XDG_DATA_HOME/velmora/<game folder name>-<hash of its real path>/ (plus
// the `savedir` part) instead; once that folder exists, reads look there
// first and writes stay there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/file_info.h"

namespace vm {

struct Engine;

// Largest save file read back: far above any real one (about 30 KB plus
// the locals and the backlog).
constexpr size_t kMaxSaveBytes = size_t(64) << 20;

// The private folder used when the game folder cannot be written (empty
// when there is no home folder); settings live at its top.
std::string fallbackGameFolder(const Engine& e);
// The same for saves: the `savedir` part below it.
std::string fallbackSaveFolder(const Engine& e);

// Host path of an existing file, or nullopt.
std::optional<std::string> findPersistFile(const Engine& e, std::string_view name);
// The file's bytes; nullopt when missing, unreadable or above `maxBytes`.
std::optional<std::string> readPersistFile(const Engine& e, std::string_view name, size_t maxBytes);
// Replaces the file whole (temporary file, flush, rename): a failure leaves
// the previous file as it was. False when nothing could be written.
bool writePersistFile(const Engine& e, std::string_view name, std::string_view bytes);
// Host path that a new version of the file would be written to (the folder
// is created if needed). Empty when no folder can be written.
std::string persistWritePath(const Engine& e, std::string_view name);
void removePersistFile(const Engine& e, std::string_view name);
std::optional<LocalTime> persistFileTime(const Engine& e, std::string_view name);

}  // namespace vm

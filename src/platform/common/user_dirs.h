// Folders of the user's account that the engine keeps its own files in.
#pragma once

#include <string>

namespace vm {

// "$XDG_CONFIG_HOME/velmora", or "$HOME/.config/velmora"; empty when
// neither variable gives an absolute path.
std::string userConfigDir();

// "$XDG_DATA_HOME/velmora", or "$HOME/.local/share/velmora"; empty when
// neither variable gives an absolute path.
std::string userDataDir();

}  // namespace vm

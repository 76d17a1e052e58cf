#include "platform/common/user_dirs.h"

#include <cstdlib>

namespace vm {

std::string userConfigDir() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/velmora";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/velmora";
    return {};
}

}  // namespace vm

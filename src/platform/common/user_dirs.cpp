/*
 * Builds the engine's config and data folder paths from the XDG variables, falling back to $HOME
 * with the usual XDG defaults. Unset or relative values are skipped, not resolved.
 */
#include "platform/common/user_dirs.h"

#include <cstdlib>

namespace vm {

namespace {

// "$VAR/velmora", or "$HOME/<fallback>/velmora"; only absolute paths count.
std::string velmoraDir(const char* variable, const char* homeFallback) {
    const char* base = std::getenv(variable);
    if (base && base[0] == '/') return std::string(base) + "/velmora";
    const char* home = std::getenv("HOME");
    // homeFallback starts with '/', so "/home/u" and "/.config" give "/home/u/.config/velmora".
    if (home && home[0] == '/') return std::string(home) + homeFallback + "/velmora";
    return {};
}

}  // namespace

std::string userConfigDir() { return velmoraDir("XDG_CONFIG_HOME", "/.config"); }

std::string userDataDir() { return velmoraDir("XDG_DATA_HOME", "/.local/share"); }

}  // namespace vm

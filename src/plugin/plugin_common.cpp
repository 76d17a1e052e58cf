/*
 * Splits the library strings that scripts pass, carries the result text into and out of a fixed
 * buffer around a plug-in call, and resolves entry addresses through the engine's library cache.
 */
#include "plugin/plugin_common.h"

#include <cstring>

#include "engine.h"

namespace vm {

std::pair<std::string, std::string> splitLibraryAndParameter(std::string_view text) {
    const size_t slash = text.find('/');
    // With a slash, only the first one splits: "a.dll/x/y" gives "a.dll" and "x/y".
    if (slash == std::string_view::npos) return {std::string(text), std::string()};
    return {std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))};
}

bool splitAtBar(std::string_view text, std::string& left, std::string& right) {
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos) return false;
    left = std::string(text.substr(0, bar));
    right = std::string(text.substr(bar + 1));
    return true;
}

ReturnText::ReturnText(const std::string& current) {
    // Copying at most size minus one bytes leaves the last byte at its zero from
    // value-initialisation, so longer text is cut short.
    const size_t n = std::min(current.size(), bytes.size() - 1);
    std::memcpy(bytes.data(), current.data(), n);
}

std::string ReturnText::text() {
    // The plug-in may have filled every byte, so the terminator is forced before the read.
    bytes.back() = '\0';
    return std::string(bytes.data());
}

void* pluginEntry(Engine& e, std::string_view library, const char* entry) {
    return e.plugins.libraries.function(e.gameDir, library, entry);
}

}  // namespace vm

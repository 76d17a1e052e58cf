// Small helpers shared by the plug-in kinds: the strings that name a
// library, the return text, entry lookup.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "velmora/plugin.h"

namespace vm {

struct Engine;

// "library/parameter" split at the first "/"; without one the parameter is
// empty. (So a library path in these strings separates folders with "\".)
std::pair<std::string, std::string> splitLibraryAndParameter(std::string_view text);

// "left|right" split at the first "|"; false without one.
bool splitAtBar(std::string_view text, std::string& left, std::string& right);

// The host's return text for a plug-in call: the current result text on
// entry, always NUL-terminated.
struct ReturnText {
    std::array<char, VELM_RETURN_TEXT_SIZE> bytes{};
    explicit ReturnText(const std::string& current);
    // The text the plug-in left, read up to its NUL (forced at the end).
    std::string text();
};

// Address of an entry of the library a script names, through the engine's
// library cache; null when either is missing.
void* pluginEntry(Engine& e, std::string_view library, const char* entry);

template <class Fn>
Fn pluginFunction(Engine& e, std::string_view library, const char* entry) {
    return reinterpret_cast<Fn>(pluginEntry(e, library, entry));
}

}  // namespace vm

// The registry of our own that `getreg` reads: an INI-like file in the
// user's config folder whose sections are key paths below the user's root
// (see docs/registry.md).
#pragma once

#include <string>
#include <string_view>

namespace vm {

// The value `name` of the key `keyPath` (Shift-JIS, '\' between the parts)
// in the registry file at `hostPath`; empty when the file, the key or the
// value is missing. An empty name, or "@", is the key's default value.
std::string registryValue(const std::string& hostPath, std::string_view keyPath, std::string_view name);

// Where the registry file lies: registry.ini in the user's config folder.
std::string registryFilePath();

}  // namespace vm

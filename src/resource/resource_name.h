// How a script's resource name is matched against archive entry names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/ascii.h"

namespace vm {

// Longest entry name an archive can hold (bytes before the NUL).
constexpr size_t kMaxEntryName = 255;

// The name with every "/" turned into "\", the separator archives store.
std::string withBackslashes(std::string_view name);

// The requested name as archive lookups compare it: "/" becomes "\" and
// capitals are lowered. Nullopt for a name no archive entry can have
// (empty, or longer than kMaxEntryName).
std::optional<std::string> normaliseResourceName(std::string_view name);

// The index bucket of an already lowered name: the sum of each byte, taken
// as signed, times its position, modulo 256.
uint8_t archiveBucket(std::string_view loweredName);

// The part after the last "\" or "/".
std::string_view lastNameComponent(std::string_view name);

// The folder name without one trailing "\" (a 0x5C that ends a Shift-JIS
// character is not a separator and stays).
std::string_view withoutTrailingBackslash(std::string_view folder);

}  // namespace vm

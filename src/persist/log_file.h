// The file format of the file log and the label log: the entry count in
// decimal and a line feed, then every entry between double quotes with each
// byte XORed with 0x5A.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vm {

constexpr size_t kMaxLogEntryBytes = 511;

std::string encodeNameLog(const std::vector<std::string>& entries);
// At most `maxEntries` entries; what the file does not hold is not made up.
std::vector<std::string> decodeNameLog(std::string_view bytes, size_t maxEntries);
// Whether an entry survives the format (not too long, no byte that turns
// into a double quote).
bool storableLogEntry(std::string_view entry);

}  // namespace vm

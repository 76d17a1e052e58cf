#include "resource/resource_name.h"

#include <algorithm>

#include "platform/common/sjis.h"

namespace vm {

std::string withBackslashes(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

std::optional<std::string> normaliseResourceName(std::string_view name) {
    if (name.empty() || name.size() > kMaxEntryName) return std::nullopt;
    return lowerAsciiBytes(withBackslashes(name));
}

uint8_t archiveBucket(std::string_view loweredName) {
    // Unsigned arithmetic wraps like the signed sum would, and the low
    // eight bits are the non-negative remainder modulo 256.
    uint32_t sum = 0;
    for (size_t i = 0; i < loweredName.size(); ++i)
        sum += static_cast<uint32_t>(static_cast<int8_t>(loweredName[i])) * static_cast<uint32_t>(i);
    return static_cast<uint8_t>(sum & 0xFF);
}

namespace {

// Offset just after the last separator, walking by characters: 0x5C is also
// the second byte of many Shift-JIS characters and must not split them.
// `last` is set when the final character is itself a separator.
size_t afterLastSeparator(std::string_view name, bool& last) {
    size_t start = 0;
    last = false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        last = false;
        if (isSjisLead(c)) {
            ++i;
        } else if (c == '\\' || c == '/') {
            start = i + 1;
            last = true;
        }
    }
    return std::min(start, name.size());
}

}  // namespace

std::string_view lastNameComponent(std::string_view name) {
    bool last = false;
    return name.substr(afterLastSeparator(name, last));
}

std::string_view withoutTrailingBackslash(std::string_view folder) {
    bool last = false;
    afterLastSeparator(folder, last);
    if (last && folder.back() == '\\') folder.remove_suffix(1);
    return folder;
}

}  // namespace vm

/*
 * Looks up one value in the engine's own registry file. The file is read with a 4 MiB cap,
 * converted from UTF-8 to Shift-JIS and parsed as INI. The value comes from a section whose
 * normalized name equals the normalized key path. A missing file, key or value all end as an empty
 * string.
 */
#include "interp/registry_file.h"

#include "platform/common/file_read.h"
#include "interp/ini_file.h"
#include "platform/common/sjis.h"
#include "platform/common/user_dirs.h"

namespace vm {

namespace {

constexpr size_t kMaxRegistryFile = 4u << 20;

// Key paths compare ignoring case, '/' as '\', and the separators at either end;
// a leading root name such as HKEY_CURRENT_USER is the root itself.
std::string normalizedKeyPath(std::string_view path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        // A Shift-JIS lead byte and its trail byte are copied unchanged, so a trail byte that
        // looks like '/' or a lowercase letter is kept as it is.
        if (isSjisLead(c) && i + 1 < path.size()) {
            out += path.substr(i++, 2);
            continue;
        }
        out += static_cast<char>(c == '/' ? '\\' : c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    // This runs after upper-casing, so "hkcu/Software/" becomes "HKCU\SOFTWARE\", then
    // "SOFTWARE\", and the trim below leaves "SOFTWARE".
    for (const char* root : {"HKEY_CURRENT_USER\\", "HKCU\\"})
        if (out.rfind(root, 0) == 0) out.erase(0, std::string_view(root).size());
    size_t first = out.find_first_not_of('\\');
    size_t last = out.find_last_not_of('\\');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

}  // namespace

std::string registryValue(const std::string& hostPath, std::string_view keyPath, std::string_view name) {
    std::optional<std::string> text = readFileCapped(hostPath, kMaxRegistryFile);
    if (!text) return {};
    IniFile file(utf8ToSjis(*text));
    std::string wanted = normalizedKeyPath(keyPath);
    auto sameKey = [&](const std::string& section) { return normalizedKeyPath(section) == wanted; };
    std::string_view valueName = name.empty() ? std::string_view("@") : name;
    return file.findWhere(sameKey, valueName).value_or(std::string());
}

std::string registryFilePath() {
    std::string dir = userConfigDir();
    return dir.empty() ? std::string() : dir + "/registry.ini";
}

}  // namespace vm

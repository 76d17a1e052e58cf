// Profile (INI) files: the first two lines are the section and key looked
// up, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interp/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    auto line = [&in] {
        const size_t lf = in.find('\n');
        std::string_view l = in.substr(0, lf);
        in.remove_prefix(lf == std::string_view::npos ? in.size() : lf + 1);
        return l;
    };
    const std::string_view section = line();
    const std::string_view key = line();
    vm::IniFile file(in);
    auto value = file.find(section, key);
    if (value && value->size() > vm::IniFile::kMaxValue) __builtin_trap();
    return 0;
}

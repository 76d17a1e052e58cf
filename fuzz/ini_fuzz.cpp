// Profile (INI) files: the first two lines are the section and key looked
// up, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "interp/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string_view section = vm::fuzz::takeLine(in);
    const std::string_view key = vm::fuzz::takeLine(in);
    vm::IniFile file(in);
    auto value = file.find(section, key);
    if (value && value->size() > vm::IniFile::kMaxValue) __builtin_trap();
    return 0;
}

// The registry file `getreg` reads: the first two lines are the key path
// and the value name, the rest is the file (written to a scratch folder).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "fuzz_engine.h"
#include "interp/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string_view keyPath = vm::fuzz::takeLine(in);
    const std::string_view name = vm::fuzz::takeLine(in);
    const std::string path = vm::fuzz::scratchDir() + "/registry.ini";
    vm::fuzz::writeScratch(path, in);
    vm::registryValue(path, keyPath, name);
    return 0;
}

// The registry file `getreg` reads: the first two lines are the key path
// and the value name, the rest is the file (written to a scratch folder).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_engine.h"
#include "interp/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    auto line = [&in] {
        const size_t lf = in.find('\n');
        std::string_view l = in.substr(0, lf);
        in.remove_prefix(lf == std::string_view::npos ? in.size() : lf + 1);
        return l;
    };
    const std::string_view keyPath = line();
    const std::string_view name = line();
    const std::string path = vm::fuzz::scratchDir() + "/registry.ini";
    vm::fuzz::writeScratch(path, in);
    vm::registryValue(path, keyPath, name);
    return 0;
}

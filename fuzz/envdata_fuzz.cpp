// The settings file: any bytes parse without a crash, and what parses
// writes back to bytes that parse to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/environment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::EnvData env;
    if (!vm::parseEnvData(std::string_view(reinterpret_cast<const char*>(data), size), env)) return 0;
    vm::EnvData again;
    if (!vm::parseEnvData(vm::serializeEnvData(env), again) || again.font != env.font ||
        again.saveFolder != env.saveFolder || again.voiceAttenuation != env.voiceAttenuation)
        std::abort();
    return 0;
}

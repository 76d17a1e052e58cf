// Mouse cursor files (.cur, .ico, .ani) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto cursor = vm::decodeCursorFile(std::vector<uint8_t>(data, data + size));
    if (cursor && cursor->argb.size() != static_cast<size_t>(cursor->width) * static_cast<size_t>(cursor->height))
        __builtin_trap();
    return 0;
}

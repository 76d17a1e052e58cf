// The file and label logs: any bytes decode without reading past them, and
// what was decoded is written so that it decodes to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "persist/log_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> entries = vm::decodeNameLog(bytes, 10000);
    std::vector<std::string> storable;
    for (const std::string& entry : entries)
        if (vm::storableLogEntry(entry)) storable.push_back(entry);
    if (vm::decodeNameLog(vm::encodeNameLog(entries), 10000) != storable) abort();
    return 0;
}

// CSV files read field by field: the first byte picks plain or scrambled
// and the pattern of numeric and text fields, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "interp/csv_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    auto csv = vm::CsvFile::forReading(std::string(reinterpret_cast<const char*>(data + 1), size - 1), mode & 1);
    if (!csv) return 0;
    // Every read consumes at least one byte or sets the end flag.
    for (size_t n = 0; !csv->atEnd() && n <= size; ++n) {
        std::string field = csv->readField((mode >> (1 + n % 7)) & 1);
        if (field.size() > vm::CsvFile::kMaxField) __builtin_trap();
    }
    if (!csv->atEnd()) __builtin_trap();
    return 0;
}

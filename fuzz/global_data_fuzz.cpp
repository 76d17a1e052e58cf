// Global data: gloval.sav and kidoku.dat from any bytes: the border comes from the first
// byte, the read-mark table's size from the second.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persist/global_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    vm::VariableStore vars;
    const int border = data[0] * 16;
    vm::SaveStream in = vm::SaveStream::forReading(bytes);
    vm::serialiseGlobals(in, vars, border);

    vm::ReadMarks marks;
    marks.create(data[1] * 8 + 3);
    vm::loadReadMarkBytes(marks, bytes);
    for (size_t i = 0; i < marks.bits.size() && i < bytes.size(); ++i)
        if (marks.bits[i] != static_cast<uint8_t>(bytes[i])) abort();
    return 0;
}

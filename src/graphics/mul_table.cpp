#include "graphics/mul_table.h"

namespace vm {

namespace {
constexpr MulTable makeMulTable() {
    MulTable t{};
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) t[a][b] = static_cast<uint8_t>(a * b / 255);
    return t;
}
}  // namespace

// Built by the compiler, so it exists before any drawing without a start-up step.
constexpr MulTable mulTable = makeMulTable();

}  // namespace vm

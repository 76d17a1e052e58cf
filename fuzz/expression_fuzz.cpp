// The expression readers on arbitrary script text: an integer expression,
// then a string expression from the same start. Script errors are expected;
// crashes and hangs are not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_engine.h"
#include "script/script_store.h"

namespace {

template <class Read>
void attempt(vm::Engine& e, Read read) {
    e.reader.pos = 0;
    try {
        read();
    } catch (const vm::ProgramExit&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::fuzz::QuietEngine q;
    vm::Engine& e = *q.engine;
    vm::setScriptText(e.script, std::string_view(reinterpret_cast<const char*>(data), size));
    e.vars.setInt(0, 1);
    attempt(e, [&] { e.reader.intExpr(); });
    attempt(e, [&] { e.reader.strExpr(); });
    return 0;
}

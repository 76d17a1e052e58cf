// The save-file reader: items 1 to 12 from any bytes, the saved position
// checked against a small script, and a snapshot written again reads back
// to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persist/persist.h"
#include "persist/save_snapshot.h"
#include "script/script_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vm::SaveStream in = vm::SaveStream::forReading(bytes);
    vm::SaveSnapshot snap;
    vm::serialiseSnapshot(in, snap, 200);
    vm::SaveTail tail;
    vm::serialiseTail(in, tail);

    static const vm::ScriptStore script = [] {
        vm::ScriptStore s;
        vm::setScriptText(s, "*define\ngame\n*start\nmov %1,1:mov %2,2\nend\n");
        return s;
    }();
    vm::ScriptPos pos = -1;
    if (vm::positionOfLine(script, {tail.line, tail.colons}, pos) && (pos < 0 || pos > script.length())) abort();
    (void)vm::slotTextOf(bytes);

    vm::SaveStream out = vm::SaveStream::forWriting();
    vm::serialiseSnapshot(out, snap, 200);
    vm::SaveStream again = vm::SaveStream::forReading(out.bytes());
    vm::SaveSnapshot back;
    vm::serialiseSnapshot(again, back, 200);
    vm::SaveStream out2 = vm::SaveStream::forWriting();
    vm::serialiseSnapshot(out2, back, 200);
    if (out2.bytes() != out.bytes()) abort();
    return 0;
}

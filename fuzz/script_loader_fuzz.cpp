// The script loader on arbitrary files: the first byte picks the form
// (numbered 0.txt, scrambled ketrano.dat or ketrano.zat), the rest is the
// file. Then the header, the label table and position lookups.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_engine.h"
#include "script/labels.h"
#include "script/script_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& dir = vm::fuzz::scratchDir();
    static const char* const names[] = {"0.txt", "ketrano.dat", "ketrano.zat"};
    for (const char* n : names) std::remove((dir + "/" + n).c_str());
    const char* name = names[data[0] % 3];
    vm::fuzz::writeScratch(dir + "/" + name, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    vm::fuzz::QuietEngine q(dir);
    vm::Engine& e = *q.engine;
    vm::loadScript(e.script, dir);
    try {
        vm::buildLabelTable(e);
        for (const vm::Label& l : e.script.labels) vm::locate(e.script, l.pos);
        vm::locate(e.script, e.script.length());
        vm::jumpToLabel(e, "define");
    } catch (const vm::ProgramExit&) {
    }
    return 0;
}

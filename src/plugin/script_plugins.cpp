// Script plug-ins: `exec_dll` calls a library's VelmPlugInMain, whose return
// slots `getret` reads.
#include "engine.h"
#include "graphics/scene.h"
#include "platform/common/sjis_literal.h"
#include "plugin/plugin_call.h"
#include "plugin/plugin_kinds.h"
#include "plugin/plugin_common.h"

namespace vm {

void cmd_exec_dll(Engine& e) {
    const auto [library, parameter] = splitLibraryAndParameter(e.reader.strExpr());
    const auto main = pluginFunction<VelmPlugInMainFn>(e, library, "VelmPlugInMain");
    if (!main) e.scriptError(sj("エラー"), sj("exec_dllへのDLL指定が不正です"));
    const int changed = callWithReturnSlots(
        e, [&](int* value, char* text) { return main(&e.plugins, &e.shell, parameter.c_str(), value, text); });
    // The plug-in drew into the display: the window shows it again.
    if (changed == 1) e.frame.showFrom(e.gfx.displaySurface, wholeScreen(e));
}

}  // namespace vm

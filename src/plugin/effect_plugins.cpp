// Effect plug-ins (effect type 99): the library draws the transition from
// the display to the scene itself.
#include "engine.h"
#include "plugin/device_context.h"
#include "plugin/plugin_call.h"
#include "plugin/plugin_common.h"
#include "plugin/plugin_kinds.h"

namespace vm {

bool runEffectPlugin(Engine& e, const std::string& library, const std::string& parameters, int duration,
                     const ClipRect& r) {
    const auto effect = pluginFunction<VelmEffectFn>(e, library, "Effect");
    if (!effect) return false;
    VelmDC display = targetFor(e.gfx.displaySurface);
    VelmDC scene = targetFor(e.gfx.sceneSurface);
    const VelmRect rect{r.left, r.top, r.right, r.bottom};
    callPlugin(e, [&] {
        return effect(&e.shell, &display, &scene, display.bits, scene.bits, &rect, parameters.c_str(), duration);
    });
    return true;
}

}  // namespace vm

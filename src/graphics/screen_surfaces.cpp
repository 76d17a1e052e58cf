/*
 * Gives the display, scene, background, work and text layer surfaces, and the frame, blank
 * contents at the script's screen width and height, which screenSize also reports.
 */
#include "engine.h"

namespace vm {

void createScreenSurfaces(Engine& e) {
    const int w = e.script.screenWidth, h = e.script.screenHeight;
    GraphicsState& g = e.gfx;
    for (Surface* s : {&g.displaySurface, &g.sceneSurface, &g.bgSurface, &g.workSurface, &g.textLayerSurface})
        s->createBlank(w, h);
    e.frame.create(w, h);
}

ScreenSize screenSize(const Engine& e) { return {e.script.screenWidth, e.script.screenHeight}; }

}  // namespace vm

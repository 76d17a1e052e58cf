// State of the graphics subsystem, one member of Engine.
#pragma once

#include <memory>

#include "graphics/graphics_plugins.h"
#include "graphics/surface.h"

namespace vm {

struct Engine;

struct GraphicsState {
    // The fixed screen-size pictures (createScreenSurfaces).
    Surface displaySurface;    // the picture the window is refreshed from (graphics/frame.h)
    Surface sceneSurface;      // the composed scene
    Surface bgSurface;         // the background picture
    Surface workSurface;       // scratch for centring, effects and text
    Surface textLayerSurface;  // text colours, owned by the text window
    Surface buttonPicture;     // the picture `btndef` loaded, which `blt` copies from

    // Image loading settings; process-wide, never reset by the script.
    TransMode defaultMode = TransMode::leftTop;  // `transmode`
    bool jpegMode = false;                       // `jpegmode`
    bool noLoadError = false;                    // `noloaderror` (also read by sound and video)

    // Layer, effect and picture plug-ins (none until the plug-in subsystem installs its own).
    std::unique_ptr<GraphicsPlugins> plugins = std::make_unique<GraphicsPlugins>();
};

// Creates the fixed screen-size surfaces at the script's screen size.
void createScreenSurfaces(Engine& e);

ScreenSize screenSize(const Engine& e);

}  // namespace vm

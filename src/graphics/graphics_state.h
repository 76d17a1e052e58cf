// State of the graphics subsystem, one member of Engine.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/surface.h"

namespace vm {

struct Engine;
struct TextSpriteSpec;

// How a picture reaches a plug-in decoder: a file on disk or bytes in memory.
struct PluginPictureSource {
    std::string_view path;                 // file mode when not empty
    const std::vector<uint8_t>* bytes = nullptr;  // memory mode otherwise
};
enum class PluginPictureResult { NoPlugin, Failed, Loaded };

struct GraphicsState {
    // The fixed screen-size pictures (createScreenSurfaces).
    Surface displaySurface;    // the picture the window is refreshed from (graphics/frame.h)
    Surface sceneSurface;      // the composed scene
    Surface bgSurface;         // the background picture
    Surface workSurface;       // scratch for centring, effects and text
    Surface textLayerSurface;  // text colours, owned by the text window

    // Image loading settings; process-wide, never reset by the script.
    TransMode defaultMode = TransMode::leftTop;  // `transmode`
    bool jpegMode = false;                       // `jpegmode`
    bool noLoadError = false;                    // `noloaderror` (also read by sound and video)

    // Seams filled in by the subsystems that own these parts; while null the
    // feature ends in a script error.
    // Draws the text of a ":s" tag: one colour half and one coverage half per colour.
    void (*renderTextSprite)(Engine&, Surface&, const TextSpriteSpec&) = nullptr;
    // Decodes a picture through the first image plug-in registered for `ext`.
    PluginPictureResult (*decodePluginPicture)(Engine&, Surface&, std::string_view ext,
                                               const PluginPictureSource&) = nullptr;
};

// Creates the fixed screen-size surfaces at the script's screen size.
void createScreenSurfaces(Engine& e);

ScreenSize screenSize(const Engine& e);

}  // namespace vm

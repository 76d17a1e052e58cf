// What the scene and the image loader ask of plug-ins: layer sprites ("*n"),
// effect 99 and picture decoders. The plug-in subsystem will install its own;
// the default knows no plug-in: layers draw nothing and never ask for a
// redraw, an effect plug-in is missing and no decoder takes a picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/surface.h"

namespace vm {

struct Engine;

// How a picture reaches a plug-in decoder: a file on disk or bytes in memory.
struct PluginPictureSource {
    std::string_view path;                        // file mode when not empty
    const std::vector<uint8_t>* bytes = nullptr;  // memory mode otherwise
};
enum class PluginPictureResult { NoPlugin, Failed, Loaded };

class GraphicsPlugins {
public:
    virtual ~GraphicsPlugins() = default;
    // Layer plug-in n draws into the scene inside the clip rectangle.
    virtual void drawLayer(Engine&, int /*layer*/, Surface& /*scene*/, const ClipRect& /*clip*/) {}
    // Layer plug-in n's timer; true when the whole screen needs composing.
    virtual bool tickLayer(Engine&, int /*layer*/, uint32_t /*now*/) { return false; }
    // Draws a transition from the display to the scene inside the rectangle.
    // False when the library or its export is missing.
    virtual bool runEffect(Engine&, const std::string& /*library*/, const std::string& /*parameters*/,
                           int /*duration*/, const ClipRect& /*rect*/) {
        return false;
    }
    // Decodes a picture through the first image plug-in registered for `ext`.
    virtual PluginPictureResult decodePicture(Engine&, Surface&, std::string_view /*ext*/,
                                              const PluginPictureSource&) {
        return PluginPictureResult::NoPlugin;
    }
};

}  // namespace vm

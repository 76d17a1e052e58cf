/*
 * Adapts the plug-in subsystem to the graphics and resource seams: connectPlugins installs one
 * adapter on each, and each override forwards to the free function of its plug-in kind. The
 * graphics adapter holds no state and is handed the engine on every call, while the archive
 * adapter keeps the engine it was built with.
 */
#include "plugin/plugins.h"

#include <memory>

#include "engine.h"
#include "plugin/plugin_kinds.h"
#include "resource/archive_plugins.h"

namespace vm {

namespace {

class LoadedGraphicsPlugins : public GraphicsPlugins {
public:
    void drawLayer(Engine& e, int layer, Surface& scene, const ClipRect& clip) override {
        // The qualification is needed: inside this class an unqualified drawLayer would find this
        // member and call it again.
        vm::drawLayer(e, layer, scene, clip);
    }
    bool tickLayer(Engine& e, int layer, uint32_t now) override { return vm::tickLayer(e, layer, now); }
    bool runEffect(Engine& e, const std::string& library, const std::string& parameters, int duration,
                   const ClipRect& rect) override {
        return runEffectPlugin(e, library, parameters, duration, rect);
    }
    PluginPictureResult decodePicture(Engine& e, Surface& pic, std::string_view ext,
                                      const PluginPictureSource& source) override {
        return decodeWithImageReader(e, pic, ext, source);
    }
};

// The engine never moves, so the archive seam may keep a reference to it.
class LoadedArchivePlugins : public ArchivePlugins {
public:
    // The stored reference stays valid only as long as the engine itself.
    explicit LoadedArchivePlugins(Engine& e) : e_(e) {}
    bool available(std::string_view library) const override { return archiveReaderUsable(e_, library); }
    std::optional<std::string> extract(std::string_view archive, std::string_view library,
                                       std::string_view name) override {
        return extractWithArchiveReader(e_, archive, library, name);
    }

private:
    Engine& e_;
};

}  // namespace

void connectPlugins(Engine& e) {
    // Assigning the unique pointers destroys any adapters that were installed before.
    e.gfx.plugins = std::make_unique<LoadedGraphicsPlugins>();
    e.res.plugins = std::make_unique<LoadedArchivePlugins>(e);
}

}  // namespace vm

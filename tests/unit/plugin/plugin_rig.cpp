/*
 * Sets up and tears down a small engine for plug-in tests. The constructor makes fresh game and
 * temp folders, sets the screen size before it builds the surfaces and scene, and then binds the
 * engine as host. The destructor binds back whatever engine was bound before.
 */
#include "plugin_rig.h"

#include <filesystem>

#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "plugin/plugin_call.h"
#include "test_support.h"

namespace vm::test {

PluginRig::PluginRig(int width, int height) {
    // The counter is shared by every rig, so each rig gets its own numbered folders.
    static int counter = 0;
    platform = std::make_unique<FakePlatform>();
    engine = std::make_unique<Engine>(*platform, freshDir("plugin" + std::to_string(++counter)));
    platform->temp = freshDir("plugin_temp" + std::to_string(counter));
    engine->script.screenWidth = width;
    engine->script.screenHeight = height;
    createScreenSurfaces(*engine);
    initScene(*engine);
    resetScene(*engine);
    previous = bindHostEngine(engine.get());
}

PluginRig::~PluginRig() { bindHostEngine(previous); }

void PluginRig::addPlugin(const std::string& file, const std::string& as) {
    std::filesystem::path to = std::filesystem::path(engine->gameDir) / as;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::string(VELMORA_EXAMPLE_PLUGINS) + "/" + file, to,
                               std::filesystem::copy_options::overwrite_existing);
}

uint32_t rgbAt(const Surface& s, int x, int y) {
    const uint8_t* p = s.image.row(y) + 3 * x;
    // Pixels are stored blue, green, red, so byte 2 becomes the top byte of the result.
    return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
}

}  // namespace vm::test

// An engine at a small screen size, bound for the host functions as during
// a call into a plug-in, and the example plug-ins copied into its game folder.
#pragma once

#include <memory>
#include <string>

#include "engine.h"
#include "fake_platform.h"

namespace vm::test {

struct PluginRig {
    explicit PluginRig(int width = 40, int height = 30);
    ~PluginRig();

    // Copies examples/plugins/<file> into the game folder under `as`.
    void addPlugin(const std::string& file, const std::string& as);

    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<Engine> engine;
    Engine* previous = nullptr;
};

// 0xRRGGBB of a 24-bit surface pixel.
uint32_t rgbAt(const Surface& s, int x, int y);

}  // namespace vm::test

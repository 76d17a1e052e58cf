// State of the plug-in subsystem, one member of Engine: the library cache,
// the layer table, the image readers and the bookkeeping of a call into a
// plug-in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plugin/dll_cache.h"
#include "velmora/plugin.h"

namespace vm {

struct LayerEntry {
    uint32_t interval = 0;  // ms between Timer calls; 0: never
    uint32_t lastCall = 0;
    VelmLayerInitializeFn initialize = nullptr;
    VelmLayerFinalizeFn finalize = nullptr;
    VelmLayerTimerFn timer = nullptr;
    VelmLayerDrawFn draw = nullptr;
    VelmLayerMessageFn message = nullptr;
    std::string parameter;
};

struct PluginState {
    static constexpr int kLayers = 32;
    static constexpr size_t kMaxImageReaders = 50;

    DllCache libraries;
    std::array<LayerEntry, kLayers> layers;
    // `spi` registrations: "library|extension", lower-cased, in order.
    std::vector<std::string> imageReaders;

    // While a plug-in runs, the window is left to it.
    int callDepth = 0;
    // A program exit (close, script error) raised inside a host function
    // waits here until the plug-in has returned, so that it never unwinds
    // through the plug-in's frames.
    bool exitPending = false;
    int exitCode = 0;
    // The drawing targets handed out by VelmGetDestDC and VelmGetSrcDC.
    VelmDC displayDC{}, sceneDC{};
};

}  // namespace vm

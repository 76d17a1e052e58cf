// Layer plug-ins: a sprite tagged "*n" is drawn by layer n, whose library
// gets its parameter at the start of the game, a timer while the game waits,
// the scene to draw into, the script's messages and a last call at the end.
#include <algorithm>

#include "engine.h"
#include "platform/common/sjis_literal.h"
#include "plugin/plugin_call.h"
#include "plugin/plugin_kinds.h"
#include "plugin/plugin_common.h"
#include "plugin/plugins.h"

namespace vm {

namespace {

LayerEntry* layerAt(Engine& e, int n) {
    if (n < 0 || n >= PluginState::kLayers) return nullptr;
    return &e.plugins.layers[static_cast<size_t>(n)];
}

}  // namespace

void cmd_setlayer(Engine& e) {
    const int32_t n = e.reader.intExpr();
    e.reader.expectComma();
    const int32_t interval = e.reader.intExpr();
    e.reader.expectComma();
    const auto [library, parameter] = splitLibraryAndParameter(e.reader.strExpr());
    LayerEntry* layer = layerAt(e, n);
    if (!layer) e.scriptError(sj("エラー"), sj("レイヤ番号が不正です"));
    layer->interval = static_cast<uint32_t>(std::max(interval, 0));
    layer->parameter = parameter;
    layer->initialize = pluginFunction<VelmLayerInitializeFn>(e, library, "Initialize");
    layer->finalize = pluginFunction<VelmLayerFinalizeFn>(e, library, "Finalize");
    layer->timer = pluginFunction<VelmLayerTimerFn>(e, library, "Timer");
    layer->draw = pluginFunction<VelmLayerDrawFn>(e, library, "Draw");
    layer->message = pluginFunction<VelmLayerMessageFn>(e, library, "Message");
}

void cmd_layermessage(Engine& e) {
    const int32_t n = e.reader.intExpr();
    e.reader.expectComma();
    const std::string message = e.reader.strExpr();
    LayerEntry* layer = layerAt(e, n);
    if (!layer || !layer->message) e.scriptError(sj("エラー"), sj("そのレイヤにはメッセージ関数がありません。"));
    callWithReturnSlots(e, [&](int* value, char* text) { return layer->message(message.c_str(), value, text); });
}

void initializeLayers(Engine& e) {
    for (LayerEntry& layer : e.plugins.layers)
        if (layer.initialize) callPlugin(e, [&] { return layer.initialize(layer.parameter.c_str()); });
}

void finalizeLayers(Engine& e) {
    for (LayerEntry& layer : e.plugins.layers) {
        if (!layer.finalize) continue;
        try {
            callPlugin(e, [&] { return layer.finalize(); });
        } catch (const ProgramExit&) {
            // The run is ending already; every layer still gets its call.
        }
    }
}

// True when the whole screen must be composed again.
bool tickLayer(Engine& e, int n, uint32_t now) {
    LayerEntry* layer = layerAt(e, n);
    if (!layer || layer->interval == 0 || now - layer->lastCall <= layer->interval) return false;
    layer->lastCall = now;
    return layer->timer && callPlugin(e, [&] { return layer->timer(); }) != 0;
}

void drawLayer(Engine& e, int n, Surface& scene, const ClipRect& clip) {
    LayerEntry* layer = layerAt(e, n);
    if (!layer || !layer->draw || scene.image.bitCount != 24 || !scene.hasPicture()) return;
    const VelmRect rect{clip.left, clip.top, clip.right, clip.bottom};
    callPlugin(e, [&] { return layer->draw(scene.image.bits.data(), &rect); });
}

}  // namespace vm

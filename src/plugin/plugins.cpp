#include "plugin/plugins.h"

#include "plugin/plugin_kinds.h"

namespace vm {

void connectPlugins(Engine& e) {
    connectLayerPlugins(e);
    connectEffectPlugins(e);
    connectImagePlugins(e);
    connectArchivePlugins(e);
}

}  // namespace vm

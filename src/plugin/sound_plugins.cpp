// Sound converters: a library's `expand` turns a file the players cannot
// read into a wave or MIDI file.
#include <filesystem>

#include "engine.h"
#include "plugin/plugin_call.h"
#include "plugin/plugin_common.h"
#include "plugin/plugins.h"

namespace vm {

bool expandSound(Engine& e, std::string_view library, const std::string& source, const std::string& destination) {
    const auto expand = pluginFunction<VelmExpandFn>(e, library, "expand");
    if (!expand) return false;
    std::error_code ec;
    std::filesystem::remove(destination, ec);  // a stale file must not pass for the result
    callPlugin(e, [&] { return expand(source.c_str(), destination.c_str()); });
    return std::filesystem::is_regular_file(destination, ec);
}

}  // namespace vm

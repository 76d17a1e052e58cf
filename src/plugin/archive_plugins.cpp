// Archive readers: an `arc "archive|library"` registration lets the
// library's GetFileInfo and GetFile extract a resource the game's own
// archives do not hold.
#include "engine.h"
#include "platform/common/game_path.h"
#include "plugin/plugin_call.h"
#include "plugin/plugin_common.h"
#include "plugin/plugin_kinds.h"
#include "resource/resource_name.h"

namespace vm {

namespace {

constexpr unsigned kIgnoreCase = 0x80;
constexpr unsigned kToFile = 0;

}  // namespace

bool archiveReaderUsable(Engine& e, std::string_view library) {
    return pluginFunction<VelmGetFileInfoFn>(e, library, "GetFileInfo") &&
           pluginFunction<VelmGetFileFn>(e, library, "GetFile");
}

std::optional<std::string> extractWithArchiveReader(Engine& e, std::string_view archive, std::string_view library,
                                                    std::string_view name) {
    const auto getInfo = pluginFunction<VelmGetFileInfoFn>(e, library, "GetFileInfo");
    const auto getFile = pluginFunction<VelmGetFileFn>(e, library, "GetFile");
    const std::string& temp = e.platform.tempDir();
    const auto archiveHost = findGameFile(e.gameDir, archive);
    if (!getInfo || !getFile || temp.empty() || !archiveHost) return std::nullopt;
    const std::string member(name);
    VelmFileInfo info{};
    if (callPlugin(e, [&] { return getInfo(archiveHost->c_str(), 0, member.c_str(), kIgnoreCase, &info); }) != 0 ||
        info.position == 0)
        return std::nullopt;
    std::string destination = temp + "/";
    if (callPlugin(e, [&] {
            return getFile(archiveHost->c_str(), info.position, destination.data(), kToFile, nullptr, 0);
        }) != 0)
        return std::nullopt;
    // The library names the file as its archive does; find it whatever its case.
    return findGameFile(temp, lastNameComponent(name));
}

}  // namespace vm

// Image readers: `spi "library|ext"` registers a library whose GetPicture
// decodes pictures of that extension, from a file or from archive bytes.
#include <vector>

#include "engine.h"
#include "graphics/bmp_file.h"
#include "platform/common/ascii.h"
#include "platform/common/sjis_literal.h"
#include "plugin/plugin_call.h"
#include "plugin/plugin_common.h"
#include "plugin/plugin_kinds.h"
#include "plugin/susie_picture.h"

namespace vm {

namespace {

// The library of the first registration for the extension.
bool readerFor(Engine& e, std::string_view ext, std::string& library) {
    std::string registeredExt;
    for (const std::string& entry : e.plugins.imageReaders)
        if (splitAtBar(entry, library, registeredExt) && registeredExt == ext) return true;
    return false;
}

}  // namespace

PluginPictureResult decodeWithImageReader(Engine& e, Surface& pic, std::string_view ext,
                                          const PluginPictureSource& source) {
    std::string library;
    if (!readerFor(e, lowerAsciiBytes(ext), library)) return PluginPictureResult::NoPlugin;
    const auto getPicture = pluginFunction<VelmGetPictureFn>(e, library, "GetPicture");
    if (!getPicture) return PluginPictureResult::NoPlugin;
    void* info = nullptr;
    void* pixels = nullptr;
    const std::string path(source.path);
    const int result = callPlugin(e, [&] {
        if (!path.empty()) return getPicture(path.c_str(), 0, 0, &info, &pixels, nullptr, 0);
        if (!source.bytes) return -1;
        return getPicture(reinterpret_cast<const char*>(source.bytes->data()),
                          static_cast<intptr_t>(source.bytes->size()), 1, &info, &pixels, nullptr, 0);
    });
    // After a failure the two pointers may hold anything: they are not ours to free.
    if (result != 0) return PluginPictureResult::Failed;
    const PictureBlocks blocks{info, pixels};
    const std::vector<uint8_t> file = pictureBlocksAsBmp(blocks);
    return !file.empty() && loadBmpMemory(pic, file.data(), file.size()) ? PluginPictureResult::Loaded
                                                                          : PluginPictureResult::Failed;
}

void cmd_spi(Engine& e) {
    std::string registration = lowerAsciiBytes(e.reader.strExpr());
    if (e.plugins.imageReaders.size() >= PluginState::kMaxImageReaders)
        e.scriptError(sj("エラー"), sj("SPI設定が多すぎます。"));
    e.plugins.imageReaders.push_back(std::move(registration));
}

}  // namespace vm

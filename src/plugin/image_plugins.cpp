// Image readers: `spi "library|ext"` registers a library whose GetPicture
// decodes pictures of that extension, from a file or from archive bytes.
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine.h"
#include "graphics/bmp_file.h"
#include "platform/common/ascii.h"
#include "platform/common/sjis_literal.h"
#include "plugin/plugin_call.h"
#include "plugin/plugin_common.h"
#include "plugin/plugin_kinds.h"

namespace vm {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = sizeof(VelmBitmapInfoHeader);
static_assert(kInfoHeaderBytes == 40);

// The two blocks GetPicture hands over; freed whatever happens.
struct PictureBlocks {
    void* info = nullptr;
    void* pixels = nullptr;
    ~PictureBlocks() {
        std::free(info);
        std::free(pixels);
    }
};

void putLe(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The blocks as one BMP file image, so that the BMP reader's checks and
// conversions apply; empty when the blocks are smaller than the header says.
std::vector<uint8_t> asBmpFile(const PictureBlocks& blocks) {
    if (!blocks.info || !blocks.pixels) return {};
    const size_t infoBytes = malloc_usable_size(blocks.info);
    if (infoBytes < kInfoHeaderBytes) return {};
    VelmBitmapInfoHeader h;
    std::memcpy(&h, blocks.info, kInfoHeaderBytes);
    const int64_t height = h.height < 0 ? -int64_t{h.height} : h.height;
    if (h.compression != 0 || !pictureSizeAllowed(h.width, height, h.bitCount)) return {};
    const size_t paletteEntries = h.bitCount <= 8 ? (h.clrUsed ? h.clrUsed : size_t{1} << h.bitCount) : 0;
    const size_t paletteBytes = 4 * paletteEntries;
    const size_t pixelBytes = static_cast<size_t>(strideFor(h.width, h.bitCount)) * static_cast<size_t>(height);
    if (paletteEntries > 256 || infoBytes < kInfoHeaderBytes + paletteBytes ||
        malloc_usable_size(blocks.pixels) < pixelBytes)
        return {};
    const size_t offBits = kFileHeaderBytes + kInfoHeaderBytes + paletteBytes;
    std::vector<uint8_t> file(offBits + pixelBytes);
    file[0] = 'B';
    file[1] = 'M';
    putLe(file, 2, static_cast<uint32_t>(file.size()));
    putLe(file, 10, static_cast<uint32_t>(offBits));
    h.size = kInfoHeaderBytes;
    std::memcpy(file.data() + kFileHeaderBytes, &h, kInfoHeaderBytes);
    std::memcpy(file.data() + kFileHeaderBytes + kInfoHeaderBytes,
                static_cast<const uint8_t*>(blocks.info) + kInfoHeaderBytes, paletteBytes);
    std::memcpy(file.data() + offBits, blocks.pixels, pixelBytes);
    return file;
}

// The library of the first registration for the extension.
bool readerFor(Engine& e, std::string_view ext, std::string& library) {
    std::string registeredExt;
    for (const std::string& entry : e.plugins.imageReaders)
        if (splitAtBar(entry, library, registeredExt) && registeredExt == ext) return true;
    return false;
}

PluginPictureResult decodePicture(Engine& e, Surface& pic, std::string_view ext, const PluginPictureSource& source) {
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
    const std::vector<uint8_t> file = asBmpFile(blocks);
    return !file.empty() && loadBmpMemory(pic, file.data(), file.size()) ? PluginPictureResult::Loaded
                                                                          : PluginPictureResult::Failed;
}

}  // namespace

void cmd_spi(Engine& e) {
    std::string registration = lowerAsciiBytes(e.reader.strExpr());
    if (e.plugins.imageReaders.size() >= PluginState::kMaxImageReaders)
        e.scriptError(sj("エラー"), sj("SPI設定が多すぎます。"));
    e.plugins.imageReaders.push_back(std::move(registration));
}

void connectImagePlugins(Engine& e) { e.gfx.decodePluginPicture = decodePicture; }

}  // namespace vm

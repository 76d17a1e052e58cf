/*
 * Chooses the archive form of one file. packEntry dispatches on the method. stored, lzss and
 * packedBitmap build the entry with type 0, 2 or 1. packAuto picks among them by the extension of
 * the name's last component and keeps the smaller result.
 */
#include "resource/entry_packer.h"

#include <string>

#include "resource/bmp24.h"
#include "resource/lzss.h"
#include "resource/packed_bitmap.h"
#include "resource/resource_name.h"

namespace vm {

namespace {

PackedEntryData stored(std::span<const uint8_t> content) {
    return {0, std::vector<uint8_t>(content.begin(), content.end()), static_cast<uint32_t>(content.size())};
}

PackedEntryData lzss(std::span<const uint8_t> content) {
    return {2, encodeLzss(content), static_cast<uint32_t>(content.size())};
}

std::optional<PackedEntryData> packedBitmap(std::span<const uint8_t> content) {
    auto picture = readBmp24(content);
    if (!picture) return std::nullopt;
    std::vector<uint8_t> packed = encodePackedBitmap(*picture);
    if (packed.empty()) return std::nullopt;
    // The unpacked size is the BMP file's size, not the pixel data's.
    return PackedEntryData{1, std::move(packed), static_cast<uint32_t>(content.size())};
}

// On a tie the first argument wins, so equal sizes keep stored or packed over LZSS.
PackedEntryData smaller(PackedEntryData a, PackedEntryData b) { return b.data.size() < a.data.size() ? b : a; }

PackedEntryData packAuto(std::string_view name, std::span<const uint8_t> content) {
    std::string ext = extensionOf(name);
    if (ext == "bmp") {
        auto packed = packedBitmap(content);
        // A .bmp that is not a readable 24-bit picture, or that the encoder returns empty for,
        // falls to LZSS even when LZSS is larger.
        return packed ? smaller(std::move(*packed), lzss(content)) : lzss(content);
    }
    if (ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "gif") return stored(content);
    // For example, a 100-byte file whose LZSS form takes 120 bytes stays stored.
    return smaller(stored(content), lzss(content));
}

}  // namespace

std::optional<PackMethod> parsePackMethod(std::string_view word) {
    if (word == "stored") return PackMethod::Stored;
    if (word == "lzss") return PackMethod::Lzss;
    if (word == "packed") return PackMethod::Packed;
    if (word == "auto") return PackMethod::Auto;
    return std::nullopt;
}

std::string extensionOf(std::string_view name) {
    std::string_view last = lastNameComponent(name);
    size_t dot = last.rfind('.');
    // Only the last component is searched, and rfind takes the last dot: "a.tar.GZ" gives "gz", a
    // name with no dot gives "".
    return dot == std::string_view::npos ? std::string() : lowerAsciiBytes(last.substr(dot + 1));
}

PackedEntryData packEntry(std::string_view name, std::span<const uint8_t> content, PackMethod method) {
    switch (method) {
        case PackMethod::Stored: return stored(content);
        case PackMethod::Lzss: return lzss(content);
        case PackMethod::Packed:
            // A name that is not .bmp, or a packing that fails, goes on to packAuto.
            if (extensionOf(name) == "bmp")
                if (auto packed = packedBitmap(content)) return std::move(*packed);
            return packAuto(name, content);
        case PackMethod::Auto: break;
    }
    return packAuto(name, content);
}

}  // namespace vm

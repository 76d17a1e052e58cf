// How the packer stores one file in an archive.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vm {

enum class PackMethod { Stored, Lzss, Packed, Auto };

std::optional<PackMethod> parsePackMethod(std::string_view word);

struct PackedEntryData {
    uint8_t type = 0;  // 0 stored, 1 packed bitmap, 2 LZSS
    std::vector<uint8_t> data;
    uint32_t unpackedSize = 0;  // the file's size (for a packed bitmap, its BMP file's)
};

// The archive form of the file `name` with `content`:
// - Stored and Lzss apply to every file;
// - Packed applies to 24-bit ".bmp" files and falls back to Auto for others;
// - Auto picks the smallest form the engine can read for that name: a
//   ".bmp" is never stored (the image loader refuses stored BMPs), pictures
//   read straight from the archive (".jpg", ".jpeg", ".png", ".gif") are
//   always stored, anything else is stored unless LZSS is smaller.
PackedEntryData packEntry(std::string_view name, std::span<const uint8_t> content, PackMethod method);

// The lower-cased extension of a resource name ("" when there is none).
std::string extensionOf(std::string_view name);

}  // namespace vm

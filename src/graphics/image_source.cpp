/*
 * Finds the picture an image tag names and decodes it into a surface, trying three sources in
 * turn: a loose file, the archives (only when they are enabled), and then a resource extracted to
 * a temporary file. The extension of the requested name picks the decoder on every path. "bmp"
 * goes to the BMP loader. "jpg", "jpeg" and "spb" are read whole and passed to the JPEG or
 * packed-bitmap decoder, and any other extension goes to the picture plugins. The JPEG and packed
 * decoders return loose pixels, which takePicture moves into a blank the surface creates. An
 * extracted copy is deleted after decoding only when it lies inside the platform temporary folder.
 */
#include "graphics/image_source.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "engine.h"
#include "graphics/bmp_file.h"
#include "platform/common/file_read.h"
#include "platform/common/jpeg_decode.h"
#include "platform/common/sjis_literal.h"
#include "resource/archive_entry_data.h"
#include "resource/entry_packer.h"
#include "resource/packed_bitmap.h"
#include "resource/resource_lookup.h"

namespace vm {

namespace {

// Byte limit passed to readFileBytes for files read whole: the decoded-picture limit plus 1 MiB
// (1,048,576 bytes).
constexpr size_t kMaxFileBytes = kMaxPictureBytes + (size_t(1) << 20);

bool isJpeg(const std::string& ext) { return ext == "jpg" || ext == "jpeg"; }

// A decoded 24-bit bottom-up picture becomes the surface's image.
bool takePicture(Surface& pic, int width, int height, int stride, std::vector<uint8_t>&& pixels) {
    pic.createBlank(width, height);
    // Creating the blank can yield no picture. The decoder's row stride and total byte count must
    // also match the surface's own layout, or the pixels would be read with the wrong row length.
    // On any mismatch, reset leaves the surface empty rather than half-made.
    if (!pic.hasPicture() || pic.image.stride != stride || pixels.size() != pic.image.imageBytes()) {
        pic.reset();
        return false;
    }
    // Moving the buffer in replaces the blank pixels without copying them.
    pic.image.bits = std::move(pixels);
    return true;
}

// Returns nothing: a failed decode or hand-over is reported here as a script error, so callers do
// no further error handling.
void decodeJpegBytes(Engine& e, Surface& pic, const std::vector<uint8_t>& bytes) {
    DecodedPicture d;
    if (!decodeJpeg(bytes.data(), bytes.size(), kMaxPictureSide, kMaxPictureBytes, d) ||
        !takePicture(pic, d.width, d.height, d.stride, std::move(d.pixels)))
        e.scriptError(sj("エラー"), sj("JPEGがロード出来ません。OLEが使えません"));
}

bool decodePackedBytes(Surface& pic, const std::vector<uint8_t>& bytes) {
    Bitmap24 b;
    return decodePackedBitmap(bytes.data(), bytes.size(), b) &&
           takePicture(pic, b.width, b.height, b.stride, std::move(b.pixels));
}

// Any plugin result other than Loaded or Failed maps to CannotOpen.
ImageSearch decodeWithPlugin(Engine& e, Surface& pic, const std::string& ext, const PluginPictureSource& source) {
    switch (e.gfx.plugins->decodePicture(e, pic, ext, source)) {
    case PluginPictureResult::Loaded: return ImageSearch::Loaded;
    case PluginPictureResult::Failed: return ImageSearch::DecodeFailed;
    default: return ImageSearch::CannotOpen;
    }
}

ImageSearch decodeDiskFile(Engine& e, Surface& pic, const std::string& path, const std::string& ext) {
    // Extensions are compared as exact strings, so "BMP" does not match "bmp" here.
    if (ext == "bmp") return loadBmpFile(pic, path) ? ImageSearch::Loaded : ImageSearch::DecodeFailed;
    if (isJpeg(ext) || ext == "spb") {
        const auto bytes = readFileBytes(path, kMaxFileBytes);
        // An empty optional from the read maps to CannotOpen; no decoder is tried.
        if (!bytes) return ImageSearch::CannotOpen;
        if (ext == "spb") return decodePackedBytes(pic, *bytes) ? ImageSearch::Loaded : ImageSearch::DecodeFailed;
        // JPEG failures are reported inside decodeJpegBytes, which is why this path returns Loaded
        // afterwards.
        decodeJpegBytes(e, pic, *bytes);
        return ImageSearch::Loaded;
    }
    // The plugin gets the disk path and a null byte pointer.
    return decodeWithPlugin(e, pic, ext, {path, nullptr});
}

// The entry type selects the storage form. Type 1 is decoded from its stored bytes as a packed
// bitmap. Type 2 is read through readResource as an in-memory BMP. Any type not listed gives
// DecodeFailed.
ImageSearch decodeArchivedBmp(Engine& e, Surface& pic, const std::string& name, const ArchiveEntry& entry) {
    switch (entry.type) {
    case 0: e.scriptError(sj("エラー"), sj("BMPが圧縮されていません"));
    case 1: {
        const auto bytes = readStoredBytes(entry);
        return bytes && decodePackedBytes(pic, *bytes) ? ImageSearch::Loaded : ImageSearch::DecodeFailed;
    }
    case 2: {
        const auto bytes = readResource(e, name);
        return bytes && loadBmpMemory(pic, bytes->data(), bytes->size()) ? ImageSearch::Loaded
                                                                          : ImageSearch::DecodeFailed;
    }
    default: return ImageSearch::DecodeFailed;
    }
}

// The archives, by extension; nullopt sends a name of another kind that the
// archives do not hold on to extraction.
std::optional<ImageSearch> decodeFromArchive(Engine& e, Surface& pic, const std::string& name,
                                             const std::string& ext) {
    // The lookup is done once, because both the JPEG/BMP branch and the plugin branch use it.
    const auto entry = findArchiveEntry(e, name);
    if (isJpeg(ext) || ext == "bmp") {
        // A JPEG or BMP name missing from the archives ends the whole search with NotInArchive.
        // The caller then returns it and never tries extraction.
        if (!entry) return ImageSearch::NotInArchive;
        if (ext == "bmp") return decodeArchivedBmp(e, pic, name, *entry);
        // A type 1 entry yields no bytes here, so it goes to the JPEG error report.
        const auto bytes = entry->type == 1 ? std::nullopt : readResource(e, name);
        if (!bytes) e.scriptError(sj("エラー"), sj("JPEGがロード出来ません。OLEが使えません"));
        decodeJpegBytes(e, pic, *bytes);
        return ImageSearch::Loaded;
    }
    // Only names of other kinds fall through to extraction when absent from the archives.
    if (!entry) return std::nullopt;
    const auto bytes = readStoredBytes(*entry);
    if (!bytes) return ImageSearch::DecodeFailed;
    // The plugin gets an empty path and a pointer to `bytes`, which stays alive until this
    // function returns.
    return decodeWithPlugin(e, pic, ext, {{}, &*bytes});
}

// Removes an extracted copy when the load is over, also when it ends in a
// script error.
struct TempFileGuard {
    // Empty when the extracted file lies outside the temporary folder. Removing an empty path
    // fails into the error code, so nothing is deleted.
    std::string path;
    ~TempFileGuard() {
        // The error_code overload keeps the destructor from throwing, which matters because it may
        // run during unwinding from a script error.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

bool insideFolder(const std::string& path, const std::string& folder) {
    // A byte-wise prefix test. An empty folder never matches, and the path must be strictly longer
    // than the folder.
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

}  // namespace

ImageSearch findAndDecodeImage(Engine& e, Surface& pic, const std::string& name) {
    // The extension comes from the requested name, so an extracted temporary file is decoded by
    // that name's extension, not by its own path.
    const std::string ext = extensionOf(name);
    if (const auto path = findLooseFile(e, name)) return decodeDiskFile(e, pic, *path, ext);
    if (archivesEnabled(e)) {
        if (const auto found = decodeFromArchive(e, pic, name, ext)) return *found;
    }
    if (const auto temp = extractResourceToTemp(e, name)) {
        // The guard is declared before the decode, so the file is removed after decodeDiskFile
        // returns or unwinds.
        TempFileGuard guard{insideFolder(*temp, e.platform.tempDir()) ? *temp : std::string()};
        return decodeDiskFile(e, pic, *temp, ext);
    }
    return ImageSearch::NotFound;
}

}  // namespace vm

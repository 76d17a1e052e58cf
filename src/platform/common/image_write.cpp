/*
 * Turns a picture of BGR rows into the complete bytes of a BMP or PNG file, then writes them by
 * replacing the file. For BMP, rows are copied into a buffer padded to 4 bytes and handed to the
 * BmpLayout encoder. For PNG, libpng writes into a std::string through appendToString, and the
 * calls that can longjmp are kept in writePngRows behind setjmp. writeImageFile picks the format
 * from the extension and writes nothing when encoding gives no bytes.
 */
#include "platform/common/image_write.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/common/ascii.h"
#include "platform/common/bmp_write.h"
#include "platform/common/file_write.h"

namespace vm {

namespace {

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    // Only the last four bytes are lowered, so "SHOT.PNG" counts as PNG.
    return lowerAsciiBytes(std::string_view(path).substr(path.size() - 4)) == ".png";
}

// The io pointer is the std::string that encodePng registers with png_set_write_fn.
void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Output goes to memory, so there is nothing to flush.
void flushNothing(png_structp) {}

// Kept free of C++ objects with destructors: libpng reports errors by longjmp.
bool writePngRows(png_structp png, png_infop info, const PixelView& picture, png_bytep rgbRow) {
    // A libpng error longjmps back here with a nonzero value, and the function returns false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* bgr = picture.row(y);
        for (int x = 0; x < picture.width; ++x) {
            // Swaps blue and red: the view holds BGR and PNG wants RGB.
            rgbRow[3 * x] = bgr[3 * x + 2];
            rgbRow[3 * x + 1] = bgr[3 * x + 1];
            rgbRow[3 * x + 2] = bgr[3 * x];
        }
        png_write_row(png, rgbRow);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string encodeBmp(const PixelView& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    // A view's rows may lie further apart than a file's and carry anything
    // in their padding: the file gets packed rows with zero padding.
    const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
    // Rounds up to a multiple of 4: width 5 gives 15 bytes and a 16-byte row.
    const size_t paddedRow = (rowBytes + 3) & ~size_t(3);
    std::vector<uint8_t> rows(paddedRow * static_cast<size_t>(picture.height), 0);
    for (int i = 0; i < picture.height; ++i)
        std::memcpy(rows.data() + i * paddedRow, picture.bits + static_cast<size_t>(i) * picture.stride, rowBytes);
    BmpLayout layout;
    layout.width = picture.width;
    layout.height = picture.height;
    layout.stride = static_cast<int>(paddedRow);
    layout.bits = rows.data();
    // Calls the BmpLayout overload from bmp_write.h.
    std::vector<uint8_t> file = encodeBmp(layout);
    return std::string(file.begin(), file.end());
}

std::string encodePng(const PixelView& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    std::string out;
    // Allocated outside writePngRows, so a longjmp there leaves this vector to be freed normally.
    std::vector<png_byte> rgbRow(static_cast<size_t>(picture.width) * 3);
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &out, appendToString, flushNothing);
        ok = writePngRows(png, info, picture, rgbRow.data());
    }
    // The info struct is destroyed only when it was created.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Bytes written before a failure are dropped, so the caller sees failure as empty.
    if (!ok) out.clear();
    return out;
}

bool writeImageFile(const std::string& path, const PixelView& picture) {
    std::string bytes = endsWithPng(path) ? encodePng(picture) : encodeBmp(picture);
    // An empty result means encoding failed, so the existing file is not touched.
    return !bytes.empty() && replaceFile(path, bytes);
}

}  // namespace vm

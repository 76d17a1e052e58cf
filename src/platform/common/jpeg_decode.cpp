#include "platform/common/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace vm {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}
// Warnings (a truncated file, say) still give a picture; keep them quiet.
void onMessage(j_common_ptr) {}

bool sizeAllowed(const jpeg_decompress_struct& cinfo, int maxSide, size_t maxBytes, size_t& stride) {
    const size_t w = cinfo.image_width, h = cinfo.image_height;
    if (w == 0 || h == 0 || w > size_t(maxSide) || h > size_t(maxSide)) return false;
    stride = (w * 3 + 3) / 4 * 4;
    return stride * h <= maxBytes;
}

// Only plain data lives in this frame: a longjmp back into it skips no
// destructors. `out` belongs to the caller.
bool decode(jpeg_decompress_struct& cinfo, const uint8_t* data, size_t size, int maxSide, size_t maxBytes,
            DecodedPicture& out) {
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) return false;
    size_t stride = 0;
    if (!sizeAllowed(cinfo, maxSide, maxBytes, stride)) return false;
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) return false;
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.stride = static_cast<int>(stride);
    out.pixels.assign(stride * out.height, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        // The decoder gives rows from the top; the picture stores them from the bottom.
        JSAMPROW row = out.pixels.data() + (out.height - 1 - cinfo.output_scanline) * stride;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

bool decodeJpeg(const uint8_t* data, size_t size, int maxSide, size_t maxBytes, DecodedPicture& out) {
    out = DecodedPicture{};
    if (!data || size == 0) return false;
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = onMessage;
    volatile bool ok = false;
    if (setjmp(err.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        ok = decode(cinfo, data, size, maxSide, maxBytes, out);
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok) out = DecodedPicture{};
    return ok;
}

}  // namespace vm

/* Image reader: PPM pictures, binary (P6) or text (P3), at most 255 levels.
 *   spi "ppm.dll|ppm"    then   lsp 1,"photo.ppm",0,0 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velmora/plugin.h"

/* Cursor over in-memory file bytes; `at` only advances and the loops stop at `end`. */
typedef struct Reader {
    const unsigned char* at;
    const unsigned char* end;
} Reader;

static void skipSpaceAndComments(Reader* r) {
    while (r->at < r->end) {
        if (*r->at == '#') {
            while (r->at < r->end && *r->at != '\n') ++r->at;
        } else if (*r->at == ' ' || *r->at == '\t' || *r->at == '\r' || *r->at == '\n') {
            ++r->at;
        } else {
            return;
        }
    }
}

/* A decimal number up to 65535; -1 when there is none. */
static int readNumber(Reader* r) {
    skipSpaceAndComments(r);
    int n = -1;
    while (r->at < r->end && *r->at >= '0' && *r->at <= '9' && n < 65536) n = (n < 0 ? 0 : n * 10) + (*r->at++ - '0');
    return n > 65535 ? -1 : n;
}

static int readSample(Reader* r, int text, int maxValue) {
    int v;
    if (text) {
        v = readNumber(r);
    } else {
        v = r->at < r->end ? *r->at++ : -1;
    }
    if (v < 0 || v > maxValue) return -1;
    /* Rescales to 0 to 255. With maxValue 15, a sample of 15 gives 255 and a sample of 7 gives
       119. */
    return v * 255 / maxValue;
}

static int decode(const unsigned char* data, size_t size, void** info, void** pixels) {
    Reader r = {data, data + size};
    if (size < 2 || data[0] != 'P' || (data[1] != '3' && data[1] != '6')) return 2; /* not a PPM */
    const int text = data[1] == '3';
    r.at += 2;
    const int width = readNumber(&r), height = readNumber(&r), maxValue = readNumber(&r);
    /* The 16384 limits keep stride * height (at most 49152 * 16384) within the 32-bit sizeImage. */
    if (width <= 0 || height <= 0 || maxValue <= 0 || maxValue > 255 || width > 16384 || height > 16384) return 2;
    /* In binary files readNumber stops on the single blank after maxValue, and the pixel bytes
       start right after it. */
    if (!text) ++r.at; /* the one blank after the header */
    /* Rows are padded up to a multiple of 4 bytes; a width of 5 needs 15 bytes and gets 16. */
    const size_t stride = ((size_t)width * 3 + 3) & ~(size_t)3;
    /* calloc zeroes both blocks, so row padding and the header fields not set below are 0. */
    VelmBitmapInfoHeader* header = calloc(1, sizeof *header);
    unsigned char* bits = calloc(stride, (size_t)height);
    if (!header || !bits) {
        free(header);
        free(bits);
        return 4; /* out of memory */
    }
    for (int y = 0; y < height; ++y) {
        unsigned char* row = bits + (size_t)(height - 1 - y) * stride; /* rows bottom-up */
        for (int x = 0; x < width; ++x) {
            for (int c = 2; c >= 0; --c) { /* R G B in the file, B G R in the picture */
                const int v = readSample(&r, text, maxValue);
                if (v < 0) {
                    free(header);
                    free(bits);
                    return 2;
                }
                row[3 * x + c] = (unsigned char)v;
            }
        }
    }
    header->size = sizeof *header;
    header->width = width;
    header->height = height;
    header->planes = 1;
    header->bitCount = 24;
    header->sizeImage = (uint32_t)(stride * (size_t)height);
    *info = header;
    *pixels = bits;
    return 0;
}

/* Reads from offset to the end of the file. An empty range still allocates one byte, so a NULL
   return means failure only. */
static unsigned char* readFile(const char* path, long offset, size_t* size) {
    FILE* f = fopen(path, "rb");
    if (!f) return NULL;
    unsigned char* data = NULL;
    if (fseek(f, 0, SEEK_END) == 0) {
        const long end = ftell(f);
        /* The offset must lie within the file, or nothing is read. */
        if (end >= offset && offset >= 0 && fseek(f, offset, SEEK_SET) == 0) {
            *size = (size_t)(end - offset);
            data = malloc(*size ? *size : 1);
            if (data && fread(data, 1, *size, f) != *size) {
                free(data);
                data = NULL;
            }
        }
    }
    fclose(f);
    return data;
}

VELM_EXPORT int GetPicture(const char* source, intptr_t length, unsigned int flag, void** info, void** pixels,
                           VelmProgressFn progress, intptr_t data) {
    (void)progress;
    (void)data;
    /* When the low three bits of flag are 1, source is the picture's bytes and length their count;
       otherwise source is a path and length the offset of the picture in that file. */
    if ((flag & 7) == 1) return decode((const unsigned char*)source, (size_t)length, info, pixels);
    size_t size = 0;
    unsigned char* file = readFile(source, (long)length, &size);
    if (!file) return 6; /* cannot read */
    const int result = decode(file, size, info, pixels);
    free(file);
    return result;
}

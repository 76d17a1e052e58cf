/* Sound converter: raw unsigned 8-bit mono sound at 8000 Hz (".u8") to a
 * wave file.   soundpressplgin "u8wave.dll|u8"   then   wave "beep.u8" */
#include <stdio.h>
#include <stdlib.h>

#include "velmora/plugin.h"

static void put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

static void put16(unsigned char* p, uint16_t v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}

VELM_EXPORT int expand(const char* source, const char* destination) {
    FILE* in = fopen(source, "rb");
    if (!in) return 1;
    FILE* out = fopen(destination, "wb");
    if (!out) {
        fclose(in);
        return 1;
    }
    unsigned char header[44] = "RIFF\0\0\0\0WAVEfmt ";
    put32(header + 16, 16);   /* fmt chunk size */
    put16(header + 20, 1);    /* PCM */
    put16(header + 22, 1);    /* mono */
    put32(header + 24, 8000); /* samples per second */
    put32(header + 28, 8000); /* bytes per second */
    put16(header + 32, 1);    /* block align */
    put16(header + 34, 8);    /* bits per sample */
    header[36] = 'd', header[37] = 'a', header[38] = 't', header[39] = 'a';
    fwrite(header, 1, sizeof header, out);
    unsigned char buffer[4096];
    uint32_t total = 0;
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0 && total < 0x7FFFFFFFu - sizeof buffer) {
        fwrite(buffer, 1, n, out);
        total += (uint32_t)n;
    }
    put32(header + 4, 36 + total);
    put32(header + 40, total);
    fseek(out, 0, SEEK_SET);
    fwrite(header, 1, sizeof header, out);
    const int failed = ferror(out) | ferror(in);
    fclose(in);
    return (fclose(out) != 0 || failed) ? 1 : 0;
}

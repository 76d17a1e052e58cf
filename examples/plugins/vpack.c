/* Archive reader for the "VPACK" layout: a first line "VPACK", then for
 * every member a line "NAME SIZE" followed by SIZE bytes of content.
 *   arc "pictures.pak|vpack.dll"    then    lsp 1,"flower.ppm",0,0 */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velmora/plugin.h"

/* One member header as parsed: the name holds at most 199 characters plus NUL, and offset is where
   the content starts in the archive file. */
typedef struct Member {
    char name[200];
    long offset; /* of the content in the file */
    long size;
} Member;

/* Reads the next member header; 0 at the end or on damage. */
static int nextMember(FILE* f, Member* m) {
    char line[256];
    if (!fgets(line, sizeof line, f)) return 0;
    /* The last space splits name from size, so names may contain spaces: "my pic.ppm 120\n" gives
       name "my pic.ppm" and size 120. */
    char* space = strrchr(line, ' ');
    /* Rejects a line with no space, an empty name, or a name too long for m->name, so the strcpy
       below fits. */
    if (!space || space == line || (size_t)(space - line) >= sizeof m->name) return 0;
    *space = '\0';
    char* end;
    m->size = strtol(space + 1, &end, 10);
    if (m->size < 0 || (*end != '\n' && *end != '\0')) return 0;
    strcpy(m->name, line);
    /* The offset must be positive because GetFile finds a member by it; the fseek then skips the
       content to the next header. */
    m->offset = ftell(f);
    return m->offset > 0 && fseek(f, m->size, SEEK_CUR) == 0;
}

static FILE* openArchive(const char* path) {
    FILE* f = fopen(path, "rb");
    char magic[8];
    /* The 8-byte buffer reads the first line up to 7 characters, so only a first line of exactly
       "VPACK\n" passes. */
    if (f && (!fgets(magic, sizeof magic, f) || strcmp(magic, "VPACK\n") != 0)) {
        fclose(f);
        f = NULL;
    }
    return f;
}

/* Treats "\" and "/" as equal and, when ignoreCase is set, letters of either case, so "Pics\A.ppm"
   matches "pics/a.ppm". */
static int sameName(const char* a, const char* b, int ignoreCase) {
    for (;; ++a, ++b) {
        char x = *a == '\\' ? '/' : *a, y = *b == '\\' ? '/' : *b;
        if (ignoreCase) x = (char)tolower((unsigned char)x), y = (char)tolower((unsigned char)y);
        if (x != y) return 0;
        if (!x) return 1;
    }
}

VELM_EXPORT int GetFileInfo(const char* archive, intptr_t length, const char* name, unsigned int flag,
                            VelmFileInfo* info) {
    (void)length;
    FILE* f = openArchive(archive);
    if (!f) return 6;
    Member m;
    int result = 8; /* not found */
    while (nextMember(f, &m)) {
        /* Flag bit 0x80 asks for the case-insensitive comparison. */
        if (!sameName(m.name, name, flag & 0x80)) continue;
        memset(info, 0, sizeof *info);
        memcpy(info->method, "VPACK", 5);
        info->position = (uint32_t)m.offset;
        info->compressedSize = info->size = (uint32_t)m.size;
        snprintf(info->fileName, sizeof info->fileName, "%s", m.name);
        result = 0;
        break;
    }
    fclose(f);
    return result;
}

static const char* lastComponent(const char* name) {
    const char* last = name;
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/') last = p + 1;
    return last;
}

static int copyOut(FILE* f, const Member* m, const char* folder) {
    char path[1024];
    /* Paths that do not fit return 6; any folders in the member name are dropped. */
    if (snprintf(path, sizeof path, "%s%s", folder, lastComponent(m->name)) >= (int)sizeof path) return 6;
    FILE* out = fopen(path, "wb");
    if (!out || fseek(f, m->offset, SEEK_SET) != 0) {
        if (out) fclose(out);
        return 6;
    }
    char buffer[4096];
    long left = m->size;
    while (left > 0) {
        const size_t n = fread(buffer, 1, left < (long)sizeof buffer ? (size_t)left : sizeof buffer, f);
        if (n == 0 || fwrite(buffer, 1, n, out) != n) break;
        left -= (long)n;
    }
    fclose(out);
    /* A short read or write leaves left above zero and returns 6, with the partial file kept. */
    return left == 0 ? 0 : 6;
}

VELM_EXPORT int GetFile(const char* archive, intptr_t position, char* destination, unsigned int flag,
                        VelmProgressFn progress, intptr_t data) {
    (void)progress;
    (void)data;
    /* Any non-zero output kind in the low three bits returns 1. */
    if ((flag & 7) != 0) return 1; /* only file output */
    FILE* f = openArchive(archive);
    if (!f) return 6;
    Member m;
    int result = 8;
    while (nextMember(f, &m)) {
        if (m.offset != (long)position) continue;
        result = copyOut(f, &m, destination);
        break;
    }
    fclose(f);
    return result;
}

/* Script plug-in for tests: looks at the game through the host functions.
 *   "pixel X Y"      text "#rrggbb" of the display at (X, Y), value 0xRRGGBB
 *   "find #rrggbb"   text "X,Y" of the first display pixel of that colour
 *                    (top row first), value the number of such pixels
 *   "sprite N"       text "W,H,CELLS" from GetSpriteData
 *   "rov NAME"       text "OFFSET,SIZE" from ROVGetFile, value its result
 *   "dib TAG"        text "W,H,SIZE" of AllocDIB's copy
 *   "fill R G B"     fills the display and returns 1 (the window changed) */
#include <stdio.h>
#include <string.h>

#include "velmora/plugin.h"

static const uint8_t* pixelAt(const VelmDC* dc, int x, int y) {
    return dc->bits + (size_t)(dc->height - 1 - y) * (size_t)dc->stride + 3 * (size_t)x;
}

static int pixel(const char* args, int* value, char* text) {
    int x, y;
    VelmDC* dc = VelmGetDestDC();
    if (sscanf(args, "%d %d", &x, &y) != 2 || !dc || x < 0 || y < 0 || x >= dc->width || y >= dc->height) return 0;
    const uint8_t* p = pixelAt(dc, x, y);
    *value = p[2] << 16 | p[1] << 8 | p[0];
    snprintf(text, VELM_RETURN_TEXT_SIZE, "#%06x", (unsigned)*value);
    return 0;
}

static int find(const char* args, int* value, char* text) {
    unsigned rgb;
    VelmDC* dc = VelmGetDestDC();
    if (sscanf(args, "#%6x", &rgb) != 1 || !dc) return 0;
    int count = 0;
    strcpy(text, "none");
    for (int y = 0; y < dc->height; ++y) {
        for (int x = 0; x < dc->width; ++x) {
            const uint8_t* p = pixelAt(dc, x, y);
            if ((unsigned)(p[2] << 16 | p[1] << 8 | p[0]) != rgb) continue;
            if (count++ == 0) snprintf(text, VELM_RETURN_TEXT_SIZE, "%d,%d", x, y);
        }
    }
    *value = count;
    return 0;
}

static int sprite(const char* args, int* value, char* text) {
    int n, w = -1, h = -1, cells = -1;
    if (sscanf(args, "%d", &n) != 1) return 0;
    GetSpriteData(n, &w, &h, &cells);
    *value = w;
    snprintf(text, VELM_RETURN_TEXT_SIZE, "%d,%d,%d", w, h, cells);
    return 0;
}

static int rov(const char* args, int* value, char* text) {
    char archive[VELM_PATH_SIZE];
    int offset = -1, size = -1;
    *value = ROVGetFile(args, archive, &offset, &size);
    snprintf(text, VELM_RETURN_TEXT_SIZE, "%d,%d", offset, size);
    return 0;
}

static int dib(const char* args, int* value, char* text) {
    VelmDibCopy copy;
    AllocDIB(&copy, args);
    *value = copy.bits != NULL;
    snprintf(text, VELM_RETURN_TEXT_SIZE, "%d,%d,%d", (int)copy.width, (int)copy.height, (int)copy.size);
    FreeDIB(&copy);
    return 0;
}

static int fill(const char* args) {
    int r, g, b;
    if (sscanf(args, "%d %d %d", &r, &g, &b) != 3) return 0;
    DrawFill(r, g, b);
    return 1;
}

VELM_EXPORT int VelmPlugInMain(void* instance, void* window, const char* parameter, int* value, char* text) {
    (void)instance;
    (void)window;
    if (strncmp(parameter, "pixel ", 6) == 0) return pixel(parameter + 6, value, text);
    if (strncmp(parameter, "find ", 5) == 0) return find(parameter + 5, value, text);
    if (strncmp(parameter, "sprite ", 7) == 0) return sprite(parameter + 7, value, text);
    if (strncmp(parameter, "rov ", 4) == 0) return rov(parameter + 4, value, text);
    if (strncmp(parameter, "dib ", 4) == 0) return dib(parameter + 4, value, text);
    if (strncmp(parameter, "fill ", 5) == 0) return fill(parameter + 5);
    return 0;
}

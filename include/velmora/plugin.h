/* Velmora plug-in interface.
 *
 * A plug-in is a shared object (.so) that the velmora player loads with
 * dlopen and calls in its own process: a crash or a stray write in a plug-in
 * takes the player down with it. Plug-ins are plain C (or C++ with
 * extern "C"); every entry uses the C calling convention.
 *
 * Which kinds exist and which entries each one exports:
 *
 *   script plug-in   VelmPlugInMain                      (`exec_dll`)
 *   layer plug-in    Initialize Finalize Timer Draw Message (`setlayer`, `lsp n,"*L"`)
 *   effect plug-in   Effect                              (effect 99)
 *   image reader     GetPicture                          (`spi`)
 *   archive reader   GetFileInfo GetFile                 (`arc`)
 *   sound converter  expand                              (`soundpressplgin`)
 *
 * A script names a plug-in as a game path: "\" or "/" between folders, any
 * case, relative to the game folder. A name ending in ".dll" is looked for
 * as "name.so", then "libname.so" beside it, then under its own name, so a
 * game written for Windows runs unchanged. A library that cannot be loaded
 * is not tried again during the run; libraries stay loaded until exit.
 *
 * The player exports the 20 host functions below; declare them by including
 * this header and leave them undefined when linking the plug-in (the default
 * for shared objects). They may only be called from inside a call the
 * player made into the plug-in.
 *
 * Windows handles become:
 *   device context (HDC)  -> VelmDC*: a drawing target described below
 *   window handle (HWND)  -> an opaque non-null pointer; only compare it
 *   instance (HINSTANCE)  -> an opaque pointer; only compare it
 *   global memory handle  -> memory from malloc(); the player calls free()
 */
#ifndef VELMORA_PLUGIN_H
#define VELMORA_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Marks a plug-in's entry points as exported (for builds that hide symbols
 * by default, e.g. -fvisibility=hidden). */
#if defined(__GNUC__)
#define VELM_EXPORT __attribute__((visibility("default")))
#else
#define VELM_EXPORT
#endif

/* ---- Pictures -------------------------------------------------------- */

/* A drawing target (what Windows calls a device context). Pixels are 24-bit,
 * three bytes B, G, R; rows run from the bottom of the picture up; `stride`
 * bytes separate one stored row from the next (width * 3 rounded up to a
 * multiple of 4). The first byte of screen row y (0 = top) is
 *   bits + (height - 1 - y) * stride.
 * Targets the player hands out stay valid until the plug-in call returns. */
typedef struct VelmDC {
    int32_t width;
    int32_t height;
    int32_t stride;
    uint8_t* bits;
} VelmDC;

/* A copy of a picture's pixels, filled by AllocDIB and released by FreeDIB.
 * `bits` holds `size` bytes: the bottom-up rows of the picture as it is
 * stored (24-bit pictures: B G R, rows padded to 4 bytes). */
typedef struct VelmDibCopy {
    int32_t width;
    int32_t height;
    int32_t size;
    void* bits;
} VelmDibCopy;

/* An inclusive rectangle: left..right, top..bottom, in screen pixels. */
typedef struct VelmRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} VelmRect;

/* Sizes of the text buffers passed between the player and plug-ins,
 * terminating NUL included. */
#define VELM_RETURN_TEXT_SIZE 1024 /* return text of script and layer plug-ins */
#define VELM_PATH_SIZE 1024        /* archive path written by ROVGetFile */
#define VELM_FACE_SIZE 32          /* face name written by VelmGetFontType */

/* ---- Host functions exported by the player ------------------------------
 * Sprite numbers run from 0 to 999; out-of-range numbers, null pointers and
 * undefined sprites make a call do nothing (and return 0 where it returns a
 * value). Texts are Shift-JIS, as in the script. Paths are host paths. */

/* Loads a picture by its image tag (as `lsp` takes it) and copies its
 * pixels; on failure all four fields are 0. Release with FreeDIB. */
void AllocDIB(VelmDibCopy* out, const char* imageTag);
/* Copies the background picture to `dest` at (0, 0), clipped to `dest`. */
void BltBGTo(VelmDC* dest);
/* Copies the whole picture of a sprite (every cell) to `dest` at (0, 0). */
void BltSpriteTo(VelmDC* dest, int sprite);
/* Copies the background into the display (what the window will show). */
void DrawBG(void);
/* Draws the background into the display centred on (cx, cy), scaled by
 * xScale and yScale percent and turned by `angle` degrees. */
void DrawBG2(int cx, int cy, int xScale, int yScale, int angle);
/* Fills the display with black. */
void DrawClear(void);
/* Fills the display with a colour (each channel 0..255). */
void DrawFill(int red, int green, int blue);
/* Draws a sprite's cell into the display at (x, y) with its transparency;
 * the cell is clamped to the sprite's cells, alpha to 0..255, and both are
 * kept by the sprite. */
void DrawSP(int sprite, int cell, int alpha, int x, int y);
/* The same, centred on (cx, cy), scaled and turned as DrawBG2. */
void DrawSP2(int sprite, int cell, int alpha, int cx, int cy, int xScale, int yScale, int angle);
/* Releases the pixel copy of AllocDIB and zeroes the record. */
void FreeDIB(VelmDibCopy* dib);
/* Width of one cell as drawn (half the cell in alpha mode, where the right
 * half is the mask), height and cell count of a sprite's picture. */
void GetSpriteData(int sprite, int* width, int* height, int* cells);
/* Finds a name in the game's archives: writes the archive's host path
 * (VELM_PATH_SIZE bytes at most), the offset of the entry's data in that
 * file (past the archive's prefix bytes) and its unpacked size; returns 1.
 * Returns 0 when the name is in no archive (loose files do not count). */
int ROVGetFile(const char* name, char* archivePath, int* offset, int* size);
/* Handles one pending window event; returns non-zero once the player is
 * closing, after which the plug-in should return as soon as it can. */
int VelmDoEvents(void);
/* The display (what the window shows after the next refresh). */
VelmDC* VelmGetDestDC(void);
/* Copies the text window's face name (VELM_FACE_SIZE bytes at most); the
 * index of the font menu is left unchanged. */
void VelmGetFontType(char* faceName, int* menuIndex);
/* The scene: background, characters and sprites as composed. */
VelmDC* VelmGetSrcDC(void);
/* The main window, as an opaque value. */
void* VelmGetWindow(void);
/* The screen size. */
void VelmGetWindowSize(int* width, int* height);
/* Shows the display in the window. */
void VelmRefreshWindow(void);
/* Draws a sprite's cell into the scene at (x, y), clipped to one cell's
 * area; the cell and alpha are kept by the sprite (clamped to its cells
 * and to 0..255). */
void RenderSprite(int sprite, int cell, int x, int y, int alpha);

/* ---- Entry points of the plug-in kinds ---------------------------------- */

/* Script plug-in, `exec_dll "name.dll/parameter"`: gets the text after the
 * first "/" (empty without one). *returnValue and returnText
 * (VELM_RETURN_TEXT_SIZE bytes, NUL-terminated on entry) are what `getret`
 * reads afterwards. Return 1 when the plug-in changed the window. */
typedef int (*VelmPlugInMainFn)(void* instance, void* window, const char* parameter, int* returnValue,
                                char* returnText);

/* Layer plug-in, `setlayer L,interval,"name.dll/parameter"`; a sprite whose
 * tag is "*L" is drawn by layer L (0..31). Every entry may be missing.
 *   Initialize(parameter)  once, when the game starts
 *   Timer()                every `interval` ms while the game waits;
 *                          non-zero: the whole screen is composed again
 *   Draw(scene, clip)      while the scene is composed: `scene` points at
 *                          the scene's pixels (screen size, layout of
 *                          VelmDC); draw only inside `clip`
 *   Message(text, returnValue, returnText)  `layermessage L,"text"`
 *   Finalize()             when the player ends */
typedef int (*VelmLayerInitializeFn)(const char* parameter);
typedef int (*VelmLayerFinalizeFn)(void);
typedef int (*VelmLayerTimerFn)(void);
typedef int (*VelmLayerDrawFn)(uint8_t* scene, const VelmRect* clip);
typedef int (*VelmLayerMessageFn)(const char* message, int* returnValue, char* returnText);

/* Effect plug-in, effect type 99 with the string "name.dll/parameter":
 * draws the transition from the display to the scene inside `rect` over
 * `duration` ms (calling VelmDoEvents and VelmRefreshWindow as it goes) and
 * returns when done. The player copies the finished rectangle afterwards. */
typedef int (*VelmEffectFn)(void* window, VelmDC* display, VelmDC* scene, uint8_t* displayBits,
                            uint8_t* sceneBits, const VelmRect* rect, const char* parameter, int duration);

/* Image reader (`spi "name.dll|ext"`) and archive reader (`arc
 * "archive|name.dll"`). These follow the common reader-plug-in interface;
 * every function returns 0 on success. */

/* Progress callback; the player passes none (null). */
typedef int (*VelmProgressFn)(int done, int total, intptr_t data);

/* BITMAPINFOHEADER as stored in a BMP file. */
typedef struct VelmBitmapInfoHeader {
    uint32_t size; /* 40 */
    int32_t width;
    int32_t height; /* positive: rows bottom-up */
    uint16_t planes;
    uint16_t bitCount; /* 1, 4, 8, 24 or 32 */
    uint32_t compression; /* 0 */
    uint32_t sizeImage;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t clrUsed;
    uint32_t clrImportant;
} VelmBitmapInfoHeader;

/* GetPicture: `flag & 7` is 0 when `source` is a file's host path (and
 * `length` the offset of the picture in it), 1 when `source` is the picture's
 * bytes in memory (and `length` their count). On success *info is a malloc'd
 * block holding a VelmBitmapInfoHeader followed by its colour table (4 bytes
 * an entry: B G R 0), and *pixels a malloc'd block of the bottom-up rows; the
 * player frees both. */
typedef int (*VelmGetPictureFn)(const char* source, intptr_t length, unsigned int flag, void** info,
                                void** pixels, VelmProgressFn progress, intptr_t data);

/* One archive member as GetFileInfo describes it. */
typedef struct VelmFileInfo {
    uint8_t method[8];
    uint32_t position; /* non-zero; handed back to GetFile */
    uint32_t compressedSize;
    uint32_t size;
    int32_t timestamp;
    char path[200];
    char fileName[200];
    uint32_t crc;
} VelmFileInfo;

/* GetFileInfo: the player calls it with (archive host path, 0, member name as
 * the script wrote it, 0x80 = compare names ignoring case, out record).
 * GetFile: with (archive host path, record position, destination folder
 * (host path, ending in "/"), 0 = write a file, no progress, 0); the member
 * is written into that folder under its own name. */
typedef int (*VelmGetFileInfoFn)(const char* archive, intptr_t length, const char* name, unsigned int flag,
                                 VelmFileInfo* info);
typedef int (*VelmGetFileFn)(const char* archive, intptr_t position, char* destination, unsigned int flag,
                             VelmProgressFn progress, intptr_t data);

/* Sound converter (`soundpressplgin "name.dll|ext"`): converts the file at
 * `source` into a wave (or MIDI) file at `destination`, both host paths.
 * Returns 0 on success. */
typedef int (*VelmExpandFn)(const char* source, const char* destination);

#ifdef __cplusplus
}
#endif

#endif /* VELMORA_PLUGIN_H */

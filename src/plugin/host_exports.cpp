// The 20 functions the player exports to plug-ins (listed in
// host_exports.list, which the link uses as the executable's export list).
// They act on the engine bound by callPlugin; outside a call, and once the
// program is closing, they do nothing. Every pointer and number a plug-in
// passes is checked before use.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "graphics/draw.h"
#include "graphics/image_loader.h"
#include "graphics/scene.h"
#include "plugin/device_context.h"
#include "plugin/plugin_call.h"
#include "resource/resource_lookup.h"
#include "shell/shell.h"

namespace vm {

namespace {

// The only global of the engine: the host functions have no other way to
// find it.
Engine* gHostEngine = nullptr;

// Runs a host function's body on the bound engine. A program exit raised
// inside is recorded for callPlugin and the plug-in gets `failed`.
template <class Result, class Body>
Result hostCall(Result failed, Body&& body) {
    // A null engine means no callPlugin is running. A pending exit makes every later call a no-op
    // until rethrowPendingExit clears it.
    Engine* e = gHostEngine;
    if (!e || e->plugins.exitPending) return failed;
    try {
        return body(*e);
    } catch (const ProgramExit& exit) {
        e->plugins.exitPending = true;
        e->plugins.exitCode = exit.code;
        return failed;
    }
}

template <class Body>
void hostCall(Body&& body) {
    // Bodies that return nothing run under the result form with a dummy 0 that callers never see.
    hostCall(0, [&](Engine& e) {
        body(e);
        return 0;
    });
}

Surface* spritePicture(Engine& e, int n) {
    // Null for a number outside 0..kSprites-1 or for a sprite without a picture, so every caller
    // can test one pointer.
    if (n < 0 || n >= SceneState::kSprites) return nullptr;
    Sprite& sprite = e.scene.sprites[static_cast<size_t>(n)];
    return sprite.surface.hasPicture() ? &sprite.surface : nullptr;
}

void storeCellAndAlpha(Surface& s, int cell, int alpha) {
    // Clamping writes into the sprite itself, so it keeps the values after the call: with 4 cells
    // a cell of 9 becomes 3, with 0 cells every cell becomes 0, and an alpha of 300 becomes 255.
    s.cell = std::clamp(cell, 0, std::max(0, s.cellCount - 1));
    s.alpha = std::clamp(alpha, 0, 255);
}

void showDisplay(Engine& e) { e.frame.showFrom(e.gfx.displaySurface, wholeScreen(e)); }

// Copies a Shift-JIS text into a buffer of `size` bytes without splitting a
// double-byte character.
void copyText(char* out, size_t size, const std::string& text) {
    size_t n = std::min(text.size(), size - 1);
    size_t i = 0;
    // The walk stops before a lead byte whose trail byte would fall past n. For text AB followed
    // by a double-byte character and a size of 4, n is 3 and only AB is copied.
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (lead && i + 1 >= n) break;
        i += lead ? 2 : 1;
    }
    std::memcpy(out, text.data(), i);
    out[i] = '\0';
}

}  // namespace

// Returns the engine bound before, so a caller can restore it when its call ends and nested
// bindings unwind in order.
Engine* bindHostEngine(Engine* e) { return std::exchange(gHostEngine, e); }

void rethrowPendingExit(Engine& e) {
    // Only the outermost call level throws, and the flag is cleared first so the exit is raised
    // once.
    if (!e.plugins.exitPending || e.plugins.callDepth > 0) return;
    e.plugins.exitPending = false;
    throw ProgramExit{e.plugins.exitCode};
}

}  // namespace vm

using namespace vm;

extern "C" {

void AllocDIB(VelmDibCopy* out, const char* imageTag) {
    if (!out) return;
    *out = VelmDibCopy{};
    if (!imageTag) return;
    hostCall([&](Engine& e) {
        Surface picture;
        loadImage(e, picture, imageTag);
        const size_t bytes = picture.image.imageBytes();
        // The byte count must fit the copy's 32-bit size field.
        if (!picture.hasPicture() || bytes > INT32_MAX) return;
        // malloc pairs with the free in FreeDIB, which the plug-in calls to release the copy.
        void* copy = std::malloc(bytes);
        if (!copy) return;
        std::memcpy(copy, picture.image.bits.data(), bytes);
        *out = VelmDibCopy{picture.image.width, picture.image.height, static_cast<int32_t>(bytes), copy};
    });
}

void BltBGTo(VelmDC* dest) {
    hostCall([&](Engine& e) { copyPictureTo(e.gfx.bgSurface.image, dest); });
}

void BltSpriteTo(VelmDC* dest, int sprite) {
    hostCall([&](Engine& e) {
        if (Surface* s = spritePicture(e, sprite)) copyPictureTo(s->image, dest);
    });
}

void DrawBG(void) {
    hostCall([](Engine& e) {
        const ScreenSize screen = screenSize(e);
        e.gfx.displaySurface.copyFrom(0, 0, screen.width, screen.height, e.gfx.bgSurface, 0, 0);
    });
}

void DrawBG2(int cx, int cy, int xScale, int yScale, int angle) {
    hostCall([&](Engine& e) {
        Surface& bg = e.gfx.bgSurface;
        // The background's mode, cell and alpha are overwritten and stay so, making the whole
        // picture draw opaque.
        bg.mode = TransMode::copy;
        bg.cellCount = 1;
        bg.cell = 0;
        bg.alpha = 255;
        drawScaledRotated(bg, e.gfx.displaySurface, cx, cy, xScale, yScale, angle);
    });
}

void DrawClear(void) {
    hostCall([](Engine& e) {
        const ScreenSize screen = screenSize(e);
        e.gfx.displaySurface.fill(0, 0, screen.width, screen.height, 0);
    });
}

void DrawFill(int red, int green, int blue) {
    hostCall([&](Engine& e) {
        const ScreenSize screen = screenSize(e);
        // Each channel keeps its low 8 bits and the three pack as 0xRRGGBB: red 256, green 1 and
        // blue 2 give 0x000102.
        const uint32_t rgb = static_cast<uint32_t>(red & 0xFF) << 16 | static_cast<uint32_t>(green & 0xFF) << 8 |
                             static_cast<uint32_t>(blue & 0xFF);
        e.gfx.displaySurface.fill(0, 0, screen.width, screen.height, rgb);
    });
}

void DrawSP(int sprite, int cell, int alpha, int x, int y) {
    hostCall([&](Engine& e) {
        Surface* s = spritePicture(e, sprite);
        if (!s) return;
        storeCellAndAlpha(*s, cell, alpha);
        drawSurface(*s, e.gfx.displaySurface, nullptr, x, y, screenSize(e));
    });
}

void DrawSP2(int sprite, int cell, int alpha, int cx, int cy, int xScale, int yScale, int angle) {
    hostCall([&](Engine& e) {
        Surface* s = spritePicture(e, sprite);
        if (!s) return;
        storeCellAndAlpha(*s, cell, alpha);
        drawScaledRotated(*s, e.gfx.displaySurface, cx, cy, xScale, yScale, angle);
    });
}

void FreeDIB(VelmDibCopy* dib) {
    // Runs without an engine. Resetting the copy makes a second call free a null pointer, which
    // does nothing.
    if (!dib) return;
    std::free(dib->bits);
    *dib = VelmDibCopy{};
}

void GetSpriteData(int sprite, int* width, int* height, int* cells) {
    hostCall([&](Engine& e) {
        const Surface* s = spritePicture(e, sprite);
        // Each requested value is 0 for a missing sprite, and null output pointers are skipped.
        if (width) *width = s ? s->drawnCellWidth() : 0;
        if (height) *height = s ? s->image.height : 0;
        if (cells) *cells = s ? s->cellCount : 0;
    });
}

int ROVGetFile(const char* name, char* archivePath, int* offset, int* size) {
    if (!name || !archivePath || !offset || !size) return 0;
    return hostCall(0, [&](Engine& e) {
        const auto entry = findArchiveEntry(e, name);
        if (!entry) return 0;
        // The offset is reported past the archive's prefix: a data offset of 1040 with a 16-byte
        // prefix gives 1024. A path that would not fit with its terminator, an offset before the
        // prefix, or a value beyond int range answers 0.
        const uint64_t prefix = static_cast<uint64_t>(e.res.prefixLength());
        if (entry->archivePath.size() >= VELM_PATH_SIZE || entry->dataOffset < prefix ||
            entry->dataOffset - prefix > INT32_MAX || entry->unpackedSize > INT32_MAX)
            return 0;
        // Copies the terminator as well; the length check above keeps it inside VELM_PATH_SIZE.
        std::memcpy(archivePath, entry->archivePath.c_str(), entry->archivePath.size() + 1);
        *offset = static_cast<int>(entry->dataOffset - prefix);
        *size = static_cast<int>(entry->unpackedSize);
        return 1;
    });
}

int VelmDoEvents(void) {
    // Once an exit is pending hostCall answers `failed`: closing.
    return hostCall(1, [](Engine& e) {
        pumpMessage(e);
        // Answers 1 when the shell's exit flag is set after the events were handled.
        return e.shell.exitFlag ? 1 : 0;
    });
}

VelmDC* VelmGetDestDC(void) {
    return hostCall<VelmDC*>(nullptr, [](Engine& e) {
        // The target lives in the engine so the pointer outlives this call. Each call refreshes it
        // to the display's current pixels.
        e.plugins.displayDC = targetFor(e.gfx.displaySurface);
        return &e.plugins.displayDC;
    });
}

void VelmGetFontType(char* faceName, int* menuIndex) {
    (void)menuIndex;  // there is no font menu whose items could match
    if (!faceName) return;
    hostCall([&](Engine& e) { copyText(faceName, VELM_FACE_SIZE, e.text.window.fontFace); });
}

VelmDC* VelmGetSrcDC(void) {
    return hostCall<VelmDC*>(nullptr, [](Engine& e) {
        e.plugins.sceneDC = targetFor(e.gfx.sceneSurface);
        return &e.plugins.sceneDC;
    });
}

void* VelmGetWindow(void) {
    return hostCall<void*>(nullptr, [](Engine& e) { return static_cast<void*>(&e.shell); });
}

void VelmGetWindowSize(int* width, int* height) {
    hostCall([&](Engine& e) {
        const ScreenSize screen = screenSize(e);
        if (width) *width = screen.width;
        if (height) *height = screen.height;
    });
}

void VelmRefreshWindow(void) {
    hostCall([](Engine& e) { showDisplay(e); });
}

void RenderSprite(int sprite, int cell, int x, int y, int alpha) {
    hostCall([&](Engine& e) {
        Surface* s = spritePicture(e, sprite);
        if (!s) return;
        storeCellAndAlpha(*s, cell, alpha);
        // Unlike DrawSP, which draws to the display, this draws into the scene surface, clipped to
        // one cell's width at x, y.
        const ClipRect clip{x, y, x + s->drawnCellWidth(), y + s->image.height};
        drawSurface(*s, e.gfx.sceneSurface, &clip, x, y, screenSize(e));
    });
}

}  // extern "C"

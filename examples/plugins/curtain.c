/* Effect plug-in: `print 99,600,"curtain.dll"` opens the new scene from the
 * middle of the rectangle outwards, like a curtain, over the duration. */
#include <string.h>

#include "velmora/plugin.h"

static void copyColumns(VelmDC* display, const VelmDC* scene, const VelmRect* r, int left, int right) {
    for (int y = r->top; y <= r->bottom; ++y) {
        /* Rows are stored bottom-up, so screen row y starts at (height - 1 - y) * stride; the same
           offset is used for both surfaces. */
        const size_t row = (size_t)(display->height - 1 - y) * (size_t)display->stride;
        memcpy(display->bits + row + 3 * (size_t)left, scene->bits + row + 3 * (size_t)left,
               3 * (size_t)(right - left + 1));
    }
}

VELM_EXPORT int Effect(void* window, VelmDC* display, VelmDC* scene, uint8_t* displayBits, uint8_t* sceneBits,
                       const VelmRect* rect, const char* parameter, int duration) {
    (void)window;
    (void)displayBits;
    (void)sceneBits;
    (void)parameter;
    if (!display || !scene || !display->bits || !scene->bits || rect->right < rect->left) return 0;
    const int middle = (rect->left + rect->right) / 2;
    /* With left 0 and right 799: middle is 399 and half is 400, so the last frame gives left -1,
       which is clamped to 0, and right 799. */
    const int half = (rect->right - rect->left) / 2 + 1;
    /* One frame per 20 ms, with at least one frame, so a short duration still shows the whole
       scene. */
    const int frames = duration / 20 > 0 ? duration / 20 : 1;
    for (int f = 1; f <= frames; ++f) {
        /* The opening grows linearly with f and reaches half on the last frame. */
        const int open = half * f / frames;
        int left = middle - open, right = middle + open;
        if (left < rect->left) left = rect->left;
        if (right > rect->right) right = rect->right;
        copyColumns(display, scene, rect, left, right);
        VelmRefreshWindow();
        for (int t = 0; t < 10; ++t) /* about 20 ms: each step sleeps 2 ms */
            if (VelmDoEvents()) return 0;
    }
    return 0;
}

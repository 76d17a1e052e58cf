/* Layer plug-in: petals falling over the scene.
 *   setlayer 0,50,"petals.dll/24"   24 petals, moved every 50 ms
 *   lsp 5,"*0"                      sprite 5 shows layer 0
 *   layermessage 0,"count"          getret: the number of petals
 * Each petal is a small two-tone shape that drifts left and right as it
 * falls, and starts again at the top once it has left the screen. */
#include <stdlib.h>
#include <string.h>
#include <stdio.h>

#include "velmora/plugin.h"

#define MAX_PETALS 200
#define PETAL_W 9
#define PETAL_H 5

typedef struct Petal {
    int x, y, speed, phase;
} Petal;

static Petal petals[MAX_PETALS];
static int petalCount;
static int screenWidth = 640, screenHeight = 480;
static unsigned seed;

static int nextRandom(int range) {
    seed = seed * 1103515245u + 12345u; /* fixed sequence: the same petals every run */
    return (int)((seed >> 16) % (unsigned)range);
}

static void startPetal(Petal* p, int anywhere) {
    p->x = nextRandom(screenWidth);
    p->y = anywhere ? nextRandom(screenHeight) : -PETAL_H;
    p->speed = 1 + nextRandom(3);
    p->phase = nextRandom(32);
}

VELM_EXPORT int Initialize(const char* parameter) {
    VelmGetWindowSize(&screenWidth, &screenHeight);
    petalCount = atoi(parameter);
    if (petalCount <= 0) petalCount = 24;
    if (petalCount > MAX_PETALS) petalCount = MAX_PETALS;
    seed = 20240401u;
    for (int i = 0; i < petalCount; ++i) startPetal(&petals[i], 1);
    return 0;
}

VELM_EXPORT int Timer(void) {
    for (int i = 0; i < petalCount; ++i) {
        Petal* p = &petals[i];
        p->y += p->speed;
        p->phase = (p->phase + 1) % 32;
        p->x += p->phase < 16 ? 1 : -1;
        if (p->y >= screenHeight) startPetal(p, 0);
    }
    return 1; /* compose the screen again */
}

/* A petal, 9 x 5 pixels: 1 = pale pink, 2 = deeper pink at its heart. */
static const char shape[PETAL_H][PETAL_W + 1] = {"001111000", "011222110", "122222211", "011222110", "000111000"};
static const uint8_t colours[3][3] = {{0, 0, 0}, {0xC5, 0xB7, 0xFF}, {0x9E, 0x80, 0xF0}}; /* B G R */

VELM_EXPORT int Draw(uint8_t* scene, const VelmRect* clip) {
    const int stride = (screenWidth * 3 + 3) & ~3;
    for (int i = 0; i < petalCount; ++i) {
        for (int dy = 0; dy < PETAL_H; ++dy) {
            for (int dx = 0; dx < PETAL_W; ++dx) {
                const int tone = shape[dy][dx] - '0';
                const int x = petals[i].x + dx, y = petals[i].y + dy;
                if (!tone || x < clip->left || x > clip->right || y < clip->top || y > clip->bottom) continue;
                if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) continue;
                memcpy(scene + (size_t)(screenHeight - 1 - y) * stride + 3 * (size_t)x, colours[tone], 3);
            }
        }
    }
    return 0;
}

VELM_EXPORT int Message(const char* message, int* returnValue, char* returnText) {
    if (strcmp(message, "count") == 0) {
        *returnValue = petalCount;
        snprintf(returnText, VELM_RETURN_TEXT_SIZE, "%d petals", petalCount);
    }
    return 0;
}

VELM_EXPORT int Finalize(void) {
    petalCount = 0;
    return 0;
}

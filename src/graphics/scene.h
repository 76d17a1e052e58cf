// The scene: what other parts call to change the screen. Commands change the
// model and mark a dirty rectangle; a display step composes the rectangle
// into the scene surface and brings it to the window through an effect.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/surface.h"

namespace vm {

struct Engine;
struct Sprite;
struct StandingPicture;

// Scene defaults that depend on the screen size (standing-picture centres,
// baseline), the effect table and the window picture. Start-up calls it once
// the screen size is known, after createScreenSurfaces.
void initScene(Engine& e);

// The engine reset of the restart routine: screen black, every sprite, standing
// picture, bar and number gone, filters off.
void resetScene(Engine& e);

// The background as a saved tag names it: "black", "white", "#rrggbb" or a
// picture's image tag. The standing pictures go, the whole screen is marked.
void restoreBackground(Engine& e, const std::string& tag);
// Widens the dirty rectangle (inclusive corners), clamped to the screen.
void addDirty(Engine& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2);
void addWholeScreenDirty(Engine& e);
void addSpriteDirty(Engine& e, int n);
void addStandingDirty(Engine& e, int slot);
// The dirty rectangle, or pixel (0,0) when nothing is marked.
ClipRect dirtyRect(const Engine& e);
ClipRect wholeScreen(const Engine& e);
// Cuts the rectangle to the screen; false when nothing is left.
bool clipToScreen(const Engine& e, ClipRect& r);

// Rebuilds the scene surface inside the rectangle (whole screen for null).
void compose(Engine& e, const ClipRect* rect);

// Composes the dirty rectangle and shows it at once (effect 1).
void refreshDirty(Engine& e);
// Composes the dirty rectangle and shows it through the effect.
void displayDirty(Engine& e, int type, int duration, const std::string& mask);
// Reads the trailing effect argument of a display command and displays:
// "N" runs effect definition N (0 does nothing), "N,duration[,string]" runs
// effect type N directly.
void displayWithEffect(Engine& e);

// Advances every animation that is due; shows what changed at once. Every
// waiting loop calls it.
void animateTick(Engine& e);

// Moves the animation of one picture on if its cell is due at `now`; true
// when its area must be redrawn.
bool advanceAnimation(Surface& s, uint32_t now);

// `spwait`: waits until sprite n's animation has run through once.
void waitForSpriteAnimation(Engine& e, int n);

// Carries out a sprite-control string (`spstr`, extended buttons).
void runSpriteControl(Engine& e, const std::string& text);

// Whether the player holds the skip key (Ctrl; with `ctrlalt`, Ctrl and Alt).
bool skipKeyHeld(Engine& e);

// The scene slot a picture command names, with the checks of the commands.
Sprite& spriteAt(Engine& e, int n);
// Shows or hides defined sprite n and marks its area; out-of-range numbers
// are ignored (the text window's chips).
void setSpriteVisible(Engine& e, int n, bool visible);
// Stores a picture drawn elsewhere (a text sprite) as sprite n: the tag
// becomes "bklg", the sprite is placed at (x, y) with this visibility, and
// its old and new areas are marked as `lsp` does.
void storeSpritePicture(Engine& e, int n, Surface& picture, int x, int y, bool visible);
// True when the mask pixel (alpha) or key colour says (x, y) of the current
// cell is transparent; for button hit tests.
bool isTransparentAt(const Surface& s, int x, int y);

}  // namespace vm

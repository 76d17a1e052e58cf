// The scene model: background, three standing pictures, 1000 sprites,
// filters, bars and numbers, the dirty rectangle and the effect settings.
// One member of Engine (`e.scene`).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace vm {

struct Engine;

struct Sprite {
    std::string tag;  // empty: not defined; "*n": drawn by layer plug-in n
    int x = 0, y = 0;
    int visible = 0;  // any non-zero value shows the sprite
    Surface surface;

    bool defined() const { return !tag.empty(); }
    bool isLayer() const { return !tag.empty() && tag[0] == '*'; }
};

// Standing pictures: slot 0 left, 1 centre, 2 right.
struct StandingPicture {
    std::string tag;  // empty: slot empty
    int x = 0, y = 0;
    Surface surface;

    bool defined() const { return !tag.empty(); }
};

struct Bar {
    int x = -1, y = 0, width = 0, height = 0, value = 0, maximum = 0;  // x -1: empty
    uint32_t colour = 0;
};

struct NumberDisplay {
    int value = 0, x = -1, y = 0, charWidth = 0, charHeight = 0;  // x -1: empty
    uint32_t colour = 0;
};

// Where a background smaller than the screen sits (`bgalia`); x -1: off.
struct BgAlias {
    int x = -1, y = 0, width = 0, height = 0;
};

struct EffectDef {
    int type = -1;  // -1: undefined
    int duration = 0;
    std::string mask;
};

struct EffectSettings {
    std::array<EffectDef, 256> slots;
    EffectDef window{1, 0, {}};  // `windoweffect`: used when the text window appears or goes
    int speed = 0;               // 0 normal, 1 half duration, 2 every effect instant
    bool cut = false;            // skipping makes effects instant instead of shorter
    int blank = 30;              // ms of pause after every effect but the instant one

    EffectSettings() {
        slots[0] = {0, 0, {}};
        slots[1] = {1, 0, {}};
    }
};

struct SceneState {
    static constexpr int kSprites = 1000;
    static constexpr int kBars = 100;
    static constexpr int kNumbers = 100;

    std::vector<Sprite> sprites = std::vector<Sprite>(kSprites);
    std::array<StandingPicture, 3> standing;
    std::array<int, 3> standingCentre{160, 320, 480};  // x of each slot's centre
    int standingBaseline = 480;                         // bottom edge of standing pictures

    std::string bgTag = "black";
    BgAlias bgAlias;

    int humanZ = 499;            // sprites above this number lie behind the standing pictures
    std::string humanOrder;      // slot letters, first in front; empty: l, c, r
    bool allSpritesHidden = false;
    bool keepStandingWhenHidden = false;  // `noteraseman`
    int negaMode = 0;                     // 1 invert before the tint, 2 after it
    bool monoOn = false;
    uint32_t monoTint = 0;

    std::array<Bar, kBars> bars;
    std::array<NumberDisplay, kNumbers> numbers;

    ClipRect dirty;  // inclusive; all four 0 means empty (and stands for pixel 0,0)

    EffectSettings effects;

    Surface screenshot;  // `getscreenshot`
};

}  // namespace vm

// What a saved game holds, field for field in the order of the save file,
// and the one serialiser that writes and reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "persist/save_stream.h"

namespace vm {

// Item 2: text display settings, the window record and the click cursors.
struct SavedDisplay {
    int32_t bold = 1, shadow = 1;
    int32_t backlogPageBytes = 0;
    int32_t rightClickMode = 0;
    int32_t red = 255, blue = 255, green = 255;  // this order is the file's
    std::array<std::string, 2> cursorTags;        // empty: the default cursor
    int32_t windowEffect = 1, windowEffectDuration = 0;
    std::string windowState;  // kept empty; read and ignored
    int32_t textLeft = 0, textTop = 0, columns = 0, lines = 0;
    int32_t fontWidth = 0, fontHeight = 0, pitchX = 0, pitchY = 0;
    int32_t windowColor = 0, textSpeed = 0;
    int32_t windowLeft = 0, windowTop = 0, windowRight = 0, windowBottom = 0;
    std::string windowImageTag;
    std::array<int32_t, 2> cursorRelative{1, 1}, cursorX{}, cursorY{};
};

// Item 3: background and standing pictures (left, centre, right).
struct SavedPicture {
    std::string bgTag;
    std::array<std::string, 3> standingTags;
    std::array<int32_t, 3> standingX{}, standingY{}, standingCell{}, standingAlpha{};
};

// Item 4, one of 1000.
struct SavedSprite {
    std::string tag;
    int32_t x = 0, y = 0, visible = 0, cell = 0, alpha = 0;
};

// The playback part of item 7 and the `loopbgm` names of item 9: what the
// sound subsystem fills in and restores by name.
struct SavedPlayback {
    std::string midiFile, waveFile;
    int32_t cdTrack = -1;
    int32_t midiLoop = 0, waveLoop = 0, cdLoop = 0, musicLoop = 0;
    int32_t musicSave = 0;
    std::string musicFile;
    std::string loopIntro, loopMain;
};

// Items 1 to 9: the state taken at the save point.
struct SaveSnapshot {
    static constexpr int kSprites = 1000;
    static constexpr int kBars = 100;

    int32_t version = 1;
    SavedDisplay display;
    SavedPicture picture;
    std::vector<SavedSprite> sprites = std::vector<SavedSprite>(kSprites);
    std::vector<int32_t> localInts;     // one per local variable
    std::vector<std::string> localStrs;  // the same count
    std::vector<int32_t> gosub;          // bottom first
    int32_t monoOn = 0, monoBlue = 0, monoGreen = 0, monoRed = 0, nega = 0;
    SavedPlayback playback;
    int32_t windowVisible = 0, textMode = 1;
    // value, x, y, width, height, maximum, colour
    std::array<std::array<int32_t, 7>, kBars> bars{};
    // value, x, y, character width, character height, colour, 0
    std::array<std::array<int32_t, 7>, kBars> numbers{};
    int32_t speedMode = 1, allHidden = 0, lookbackOn = 1;
    std::string buttonTag;
    int32_t effectSpeed = 0, eraseMode = 1;
    int32_t rubyOn = 0, rubyWidth = -1, rubyHeight = -1;
    std::string rubyFace;
};

// Items 10 and 11, appended at the first save after a save point.
struct SaveTail {
    std::vector<std::string> backlog;  // finished pages, oldest first
    int32_t line = 0;                  // line feeds before the position
    int32_t colons = 0;                // ':' bytes on that line up to the position
};

// Items 1 to 9. Reading sizes the locals to `localCount`; a damaged gosub
// depth is clamped to the stack's size.
void serialiseSnapshot(SaveStream& s, SaveSnapshot& snap, int localCount);
void serialiseTail(SaveStream& s, SaveTail& tail);

}  // namespace vm

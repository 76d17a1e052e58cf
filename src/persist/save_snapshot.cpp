/*
 * Serialises items 1 to 9 of a save and the appended tail through one SaveStream, so each field is
 * written and read by the same call and the file layout is simply the order of the io calls.
 * serialiseSnapshot runs the item helpers in file order, and serialiseTail is a separate pass over
 * the backlog and position. On reading, the variable-length parts (locals, gosub stack, backlog)
 * are sized first and then filled, while fixed arrays are filled in place.
 */
#include "persist/save_snapshot.h"

#include <algorithm>

namespace vm {

namespace {

// Upper bound on a gosub depth read back, so a damaged count cannot ask for a huge stack.
constexpr int32_t kGosubSlots = 1000;

void ioDisplay(SaveStream& s, SavedDisplay& d) {
    for (int32_t* v : {&d.bold, &d.shadow, &d.backlogPageBytes, &d.rightClickMode, &d.red, &d.blue, &d.green})
        s.io(*v);
    s.io(d.cursorTags[0]);
    s.io(d.cursorTags[1]);
    s.io(d.windowEffect);
    s.io(d.windowEffectDuration);
    s.io(d.windowState);
    for (int32_t* v : {&d.textLeft, &d.textTop, &d.columns, &d.lines, &d.fontWidth, &d.fontHeight, &d.pitchX,
                       &d.pitchY, &d.windowColor, &d.textSpeed, &d.windowLeft, &d.windowTop, &d.windowRight,
                       &d.windowBottom})
        s.io(*v);
    s.io(d.windowImageTag);
    for (auto* pair : {&d.cursorRelative, &d.cursorX, &d.cursorY}) {
        s.io((*pair)[0]);
        s.io((*pair)[1]);
    }
}

void ioPicture(SaveStream& s, SavedPicture& p) {
    s.io(p.bgTag);
    for (std::string& tag : p.standingTags) s.io(tag);
    for (auto* three : {&p.standingX, &p.standingY, &p.standingCell, &p.standingAlpha})
        for (int32_t& v : *three) s.io(v);
}

// Forced to 1000 entries in both directions, so the item always holds 1000 records and a vector of
// another size is padded or cut to fit.
void ioSprites(SaveStream& s, std::vector<SavedSprite>& sprites) {
    sprites.resize(SaveSnapshot::kSprites);
    for (SavedSprite& sp : sprites) {
        s.io(sp.tag);
        for (int32_t* v : {&sp.x, &sp.y, &sp.visible, &sp.cell, &sp.alpha}) s.io(*v);
    }
}

// The count of locals is not stored in the file. Reading takes it from localCount (a negative
// count becomes 0), while writing uses the vectors as they are, so both sides must agree for a
// file to read back.
void ioLocals(SaveStream& s, SaveSnapshot& snap, int localCount) {
    if (s.reading()) {
        snap.localInts.assign(static_cast<size_t>(std::max(localCount, 0)), 0);
        snap.localStrs.assign(snap.localInts.size(), std::string());
    }
    for (size_t n = 0; n < snap.localInts.size() && n < snap.localStrs.size(); ++n) {
        s.io(snap.localInts[n]);
        s.io(snap.localStrs[n]);
    }
}

void ioGosub(SaveStream& s, std::vector<int32_t>& stack) {
    int32_t depth = static_cast<int32_t>(stack.size());
    s.io(depth);
    // A stored depth of 5000 reads only 1000 entries and a negative one reads none. Any entries
    // left unread are then taken as the following fields.
    if (s.reading()) stack.assign(static_cast<size_t>(std::clamp(depth, 0, kGosubSlots)), 0);
    for (int32_t& entry : stack) s.io(entry);
}

void ioFiltersAndPlayback(SaveStream& s, SaveSnapshot& snap) {
    for (int32_t* v : {&snap.monoOn, &snap.monoBlue, &snap.monoGreen, &snap.monoRed, &snap.nega}) s.io(*v);
    SavedPlayback& p = snap.playback;
    s.io(p.midiFile);
    s.io(p.waveFile);
    for (int32_t* v : {&p.cdTrack, &p.midiLoop, &p.waveLoop, &p.cdLoop, &p.musicLoop, &p.musicSave}) s.io(*v);
    s.io(p.musicFile);
    s.io(snap.windowVisible);
    s.io(snap.textMode);
}

// All 100 bar records come first, then all 100 number records, seven integers each: 1400 integers
// in all.
void ioBarsAndNumbers(SaveStream& s, SaveSnapshot& snap) {
    for (auto* table : {&snap.bars, &snap.numbers})
        for (auto& record : *table)
            for (int32_t& v : record) s.io(v);
}

void ioSettings(SaveStream& s, SaveSnapshot& snap) {
    s.io(snap.speedMode);
    s.io(snap.allHidden);
    s.io(snap.lookbackOn);
    s.io(snap.buttonTag);
    s.io(snap.effectSpeed);
    s.io(snap.eraseMode);
    // The loopbgm names belong to the playback record but are stored here in item 9.
    s.io(snap.playback.loopIntro);
    s.io(snap.playback.loopMain);
    s.io(snap.rubyOn);
    s.io(snap.rubyWidth);
    s.io(snap.rubyHeight);
    s.io(snap.rubyFace);
}

}  // namespace

void serialiseSnapshot(SaveStream& s, SaveSnapshot& snap, int localCount) {
    s.io(snap.version);
    ioDisplay(s, snap.display);
    ioPicture(s, snap.picture);
    ioSprites(s, snap.sprites);
    ioLocals(s, snap, localCount);
    ioGosub(s, snap.gosub);
    ioFiltersAndPlayback(s, snap);
    ioBarsAndNumbers(s, snap);
    ioSettings(s, snap);
}

void serialiseTail(SaveStream& s, SaveTail& tail) {
    int32_t count = static_cast<int32_t>(tail.backlog.size());
    s.io(count);
    // Every string takes at least its NUL: a count beyond the bytes left is damage.
    if (s.reading()) tail.backlog.assign(std::min<size_t>(static_cast<size_t>(std::max(count, 0)), s.remaining()), {});
    for (std::string& line : tail.backlog) s.io(line);
    s.io(tail.line);
    s.io(tail.colons);
}

}  // namespace vm

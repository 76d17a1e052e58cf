// The music slot (`mp3`, `bgm` …), `loopbgm` on channels 50 and 51, their
// fades and the ducking under a voice.
#pragma once

#include <string>

namespace vm {

struct Engine;

struct MusicStart {
    bool loop = false;
    bool save = false;
    bool voice = false;  // the "mv" form: plays at the voice volume, never ducked or faded
};
// Stops the music (with the fade-out time) and starts `name`; an empty name only stops.
void startMusic(Engine& e, const std::string& name, MusicStart how);
void stopMusic(Engine& e, bool fade);
void startLoopBgm(Engine& e, const std::string& intro, const std::string& loop);
void stopLoopBgm(Engine& e, bool fade);
// Applies the current music attenuation to everything that plays music
// (channels 50/51 only when `musicSlot` is false).
void applyMusicLevel(Engine& e, bool musicSlot = true);
// The tick's share: ends finished music, switches `loopbgm`, ducks.
void musicTick(Engine& e);

}  // namespace vm

// Movies: `avi`, `mpegplay`, `mpegplay2`, `movie` and `swf`.
#pragma once

namespace vm {

struct Engine;

void cmd_avi(Engine& e);
void cmd_mpegplay(Engine& e);
void cmd_mpegplay2(Engine& e);
void cmd_movie(Engine& e);
void cmd_swf(Engine& e);

// Whether a movie plays (ducking pauses while one does).
bool videoBusy(const Engine& e);
// The tick's share: moves an asynchronous movie on.
void videoTick(Engine& e);
// Ends the movie that plays, if any.
void stopMovie(Engine& e);

}  // namespace vm

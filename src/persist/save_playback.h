// The sound part of a saved game: what the sound subsystem plays, taken at
// the save point and started again by name after a load.
#pragma once

#include "persist/save_snapshot.h"

namespace vm {

struct Engine;

SavedPlayback capturePlayback(Engine& e);
// Stops every sound and video at once before a load (fade-outs skipped).
void stopPlaybackForLoad(Engine& e);
// Starts the saved music and loop sounds again by name.
void restorePlayback(Engine& e, const SavedPlayback& playback);

}  // namespace vm

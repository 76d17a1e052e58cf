// The sound part of a saved game. The sound subsystem fills these in: until
// it keeps playback state, a save holds no music (empty names, CD track -1)
// and a load restores none.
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

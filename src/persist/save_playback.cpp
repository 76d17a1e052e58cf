#include "persist/save_playback.h"

#include "engine.h"

namespace vm {

SavedPlayback capturePlayback(Engine&) { return SavedPlayback{}; }

void stopPlaybackForLoad(Engine&) {}

void restorePlayback(Engine&, const SavedPlayback&) {}

}  // namespace vm

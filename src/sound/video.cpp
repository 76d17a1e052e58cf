#include "sound/video.h"

#include "engine.h"

namespace vm {

void cmd_avi(Engine&) {}
void cmd_mpegplay(Engine&) {}
void cmd_mpegplay2(Engine&) {}
void cmd_movie(Engine&) {}
void cmd_swf(Engine&) {}
bool videoBusy(const Engine&) { return false; }
void videoTick(Engine&) {}
void stopMovie(Engine&) {}

}  // namespace vm

// The 52 sound channels: voices on 0, effects on 1-49, `loopbgm` on 50 and 51.
#pragma once

#include <string>

namespace vm {

struct Engine;

// Channel volume: the voice's on 0, the effects' on 1-49, the music's on 50-51.
int channelAttenuation(const Engine& e, int channel);
// Loads (and unless `loadOnly` plays) `name` on the channel; an empty name stops it.
void playChannelFile(Engine& e, int channel, const std::string& name, bool loop, bool loadOnly = false);
void playLoadedChannel(Engine& e, int channel, bool loop);
// Stops and releases the channel; `announce` writes the transcript line.
void releaseChannel(Engine& e, int channel, bool announce);
void applyChannelVolumes(Engine& e, int first, int last);
// Releases one-shots that have ended by themselves (channels 0-49).
void releaseEndedChannels(Engine& e);

}  // namespace vm

/*
 * Plays clips on the numbered sound channels in e.sound.channels, each driven by the platform
 * voice of the same index. playChannelFile loads a clip, releases what the channel held, and then
 * either keeps the clip loaded or hands it to playLoadedChannel. releaseChannel and
 * releaseEndedChannels stop a channel and reset it to a default SoundChannel. Levels come from
 * channelAttenuation, which uses a channel's override or its group's level.
 */
#include "sound/channels.h"

#include "engine.h"
#include "sound/sound.h"
#include "sound/playback.h"

namespace vm {

namespace {

bool validChannel(int channel) { return channel >= 0 && channel < SoundState::kChannels; }

std::string channelLine(int channel, const char* what) {
    return "sound: ch " + std::to_string(channel) + " " + what;
}

}  // namespace

// No range check: callers pass a valid channel. An override of -1 means none, and channels 50 and
// up follow the current, possibly ducked or faded, music level.
int channelAttenuation(const Engine& e, int channel) {
    const SoundChannel& ch = e.sound.channels[channel];
    if (ch.attenuationOverride >= 0) return ch.attenuationOverride;
    if (channel == 0) return e.sound.voiceAttenuation;
    if (channel < 50) return e.sound.effectAttenuation;
    return e.sound.musicAttenuationNow;
}

void releaseChannel(Engine& e, int channel, bool announce) {
    if (!validChannel(channel)) return;
    SoundChannel& ch = e.sound.channels[channel];
    // The stop line is written only when a clip was loaded.
    if (announce && ch.clip) e.platform.transcript(channelLine(channel, "stop"));
    stopVoice(e, channel);
    ch = SoundChannel{};
}

void playLoadedChannel(Engine& e, int channel, bool loop) {
    if (!validChannel(channel)) return;
    SoundChannel& ch = e.sound.channels[channel];
    if (!ch.clip) return;
    // Starting to play drops any per-channel override.
    ch.attenuationOverride = -1;
    ch.loop = loop;
    ch.playing = true;
    e.transcript(channelLine(channel, loop ? "loop " : "play "), ch.name);
    playVoiceClip(e, channel, ch.clip, loop, gainOf(channelAttenuation(e, channel)));
}

void playChannelFile(Engine& e, int channel, const std::string& name, bool loop, bool loadOnly) {
    if (!validChannel(channel)) return;
    if (name.empty()) {
        releaseChannel(e, channel, true);
        return;
    }
    // Loading only uses the stricter rule, under which `nodv` does not silence a missing file.
    ClipPtr clip = loadSound(e, name, loadOnly ? MissingSound::Error : MissingSound::ErrorUnlessNoDv);
    // The old clip goes even when the load failed, leaving the channel empty.
    releaseChannel(e, channel, false);
    if (!clip) return;
    SoundChannel& ch = e.sound.channels[channel];
    ch.name = name;
    ch.clip = std::move(clip);
    if (loadOnly) {
        e.transcript(channelLine(channel, "load "), name);
        return;
    }
    playLoadedChannel(e, channel, loop);
}

void applyChannelVolumes(Engine& e, int first, int last) {
    for (int c = first; c <= last; ++c) {
        SoundChannel& ch = e.sound.channels[c];
        // Overrides are cleared on idle channels too; the range is inclusive.
        ch.attenuationOverride = -1;
        if (ch.playing) setVoiceGain(e, c, gainOf(channelAttenuation(e, c)));
    }
}

void releaseEndedChannels(Engine& e) {
    // Only channels 0-49 are checked, and loops are skipped.
    for (int c = 0; c < 50; ++c) {
        SoundChannel& ch = e.sound.channels[c];
        if (!ch.playing || ch.loop || voiceSounds(e, c)) continue;
        e.platform.transcript(channelLine(c, "end"));
        ch = SoundChannel{};
    }
}

bool isChannelPlaying(Engine& e, int channel) {
    if (!validChannel(channel)) return false;
    const SoundChannel& ch = e.sound.channels[channel];
    // A looping channel never reports as playing.
    return ch.playing && !ch.loop && voiceSounds(e, channel);
}

void playChannelSound(Engine& e, int channel, const std::string& file) {
    if (effectsSuppressed(e)) return;
    playChannelFile(e, channel, file, false);
}

}  // namespace vm

// Finding and decoding the files the sound commands name.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine.h"
#include "platform/common/ascii.h"
#include "platform/common/audio_decode.h"
#include "resource/resource_lookup.h"
#include "shell/shell.h"
#include "sound/playback.h"

namespace vm {

namespace {

std::string extensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : lowerAsciiBytes(name.substr(dot + 1));
}

bool pluginWanted(const Engine& e, const std::string& name) {
    const std::string ext = extensionOf(name);
    return std::any_of(e.sound.plugins.begin(), e.sound.plugins.end(), [&](const std::string& p) {
        size_t bar = p.find('|');
        return bar != std::string::npos && p.substr(bar + 1) == ext;
    });
}

ClipPtr decodeResource(Engine& e, const std::string& name) {
    std::optional<std::string> path = findLooseFile(e, name);
    bool temporary = false;
    if (!path && archivesEnabled(e)) {
        path = extractResourceToTemp(e, name);
        temporary = path.has_value();
    }
    if (!path) return nullptr;
    ClipPtr clip = decodeAudioFile(*path);
    if (temporary) std::remove(path->c_str());
    return clip;
}

}  // namespace

float gainOf(int attenuation) {
    if (attenuation >= 100) return 0.0f;
    return static_cast<float>(std::pow(10.0, -25.0 * attenuation / 2000.0));
}

AudioOut* audioOut(Engine& e) {
    e.sound.outputOpened = true;
    return e.platform.audio();
}

// Asking about or stopping a voice never opens the device: a game that
// has played no sound has nothing to stop.
AudioOut* openedAudioOut(Engine& e) { return e.sound.outputOpened ? e.platform.audio() : nullptr; }

bool voiceSounds(Engine& e, int voice) {
    AudioOut* out = openedAudioOut(e);
    return out && out->playing(voice);
}

void playVoiceClip(Engine& e, int voice, const ClipPtr& clip, bool loop, float gain) {
    if (AudioOut* out = audioOut(e)) out->play(voice, clip, loop, gain);
}

void stopVoice(Engine& e, int voice) {
    if (voiceSounds(e, voice)) openedAudioOut(e)->stop(voice);
}

void setVoiceGain(Engine& e, int voice, float gain) {
    if (voiceSounds(e, voice)) openedAudioOut(e)->setGain(voice, gain);
}

bool effectsSuppressed(Engine& e) { return !e.sound.soundOn || (skipModeOn(e) && !e.interp.modeWaveDemo); }

ClipPtr loadSound(Engine& e, const std::string& name, MissingSound rule) {
    ClipPtr clip = decodeResource(e, name);
    if (clip) return clip;
    bool silent = e.gfx.noLoadError || (rule == MissingSound::ErrorUnlessNoDv && e.interp.noDv);
    if (silent) return nullptr;
    if (pluginWanted(e, name))
        e.scriptError(sj("エラー"), sj("ファイル") + name + sj("はサウンドプラグインが必要ですが、プラグインはまだ使えません。"));
    e.scriptError(sj("ロードエラー"), sj("ファイル") + name + sj("を開けません。"));
}

int readAttenuation(Engine& e) {
    int32_t v = e.reader.intExpr();
    if (v < 0 || v > 100) e.scriptError(sj("エラー"), sj("ボリュームは０～１００です。"));
    return 100 - v;
}

}  // namespace vm

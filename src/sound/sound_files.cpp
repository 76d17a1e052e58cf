// Finding and decoding the files the sound commands name.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine.h"
#include "platform/common/ascii.h"
#include "platform/common/audio_decode.h"
#include "plugin/plugins.h"
#include "resource/resource_lookup.h"
#include "shell/shell.h"
#include "sound/playback.h"

namespace vm {

namespace {

std::string extensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : lowerAsciiBytes(name.substr(dot + 1));
}

// The library of the first `soundpressplgin` entry for the name's extension.
std::optional<std::string> soundPluginFor(const Engine& e, const std::string& name) {
    const std::string ext = extensionOf(name);
    for (const std::string& p : e.sound.plugins) {
        size_t bar = p.find('|');
        if (bar != std::string::npos && p.substr(bar + 1) == ext) return p.substr(0, bar);
    }
    return std::nullopt;
}

// A file of the game as a real file: loose, or extracted from the archives
// into the temporary folder (`temporary` then says it is to be removed).
std::optional<std::string> soundFile(Engine& e, const std::string& name, bool& temporary) {
    std::optional<std::string> path = findLooseFile(e, name);
    temporary = false;
    if (!path && archivesEnabled(e)) {
        path = extractResourceToTemp(e, name);
        temporary = path.has_value();
    }
    return path;
}

ClipPtr decodeResource(Engine& e, const std::string& name) {
    bool temporary = false;
    std::optional<std::string> path = soundFile(e, name, temporary);
    if (!path) return nullptr;
    ClipPtr clip = decodeAudioFile(*path);
    if (temporary) std::remove(path->c_str());
    return clip;
}

// A format the decoders do not know goes through its sound plug-in, whose
// `expand` writes a playable file into the temporary folder. Nullopt when
// the file or a plug-in for it is missing; a null clip when the plug-in
// gives nothing to play (the command then plays nothing).
std::optional<ClipPtr> convertWithPlugin(Engine& e, const std::string& name) {
    const std::optional<std::string> library = soundPluginFor(e, name);
    if (!library) return std::nullopt;
    bool temporary = false;
    const std::optional<std::string> source = soundFile(e, name, temporary);
    if (!source) return std::nullopt;
    ClipPtr clip;
    const std::string& temp = e.platform.tempDir();
    if (!temp.empty()) {
        const std::string converted = temp + (extensionOf(name) == "mid" ? "/Velmtmp.mid" : "/Velmtmp.wav");
        if (expandSound(e, *library, *source, converted)) clip = decodeAudioFile(converted);
        std::remove(converted.c_str());
    }
    if (temporary) std::remove(source->c_str());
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
    if (std::optional<ClipPtr> converted = convertWithPlugin(e, name)) return *converted;
    bool silent = e.gfx.noLoadError || (rule == MissingSound::ErrorUnlessNoDv && e.interp.noDv);
    if (silent) return nullptr;
    e.scriptError(sj("ロードエラー"), sj("ファイル") + name + sj("を開けません。"));
}

int readAttenuation(Engine& e) {
    int32_t v = e.reader.intExpr();
    if (v < 0 || v > 100) e.scriptError(sj("エラー"), sj("ボリュームは０～１００です。"));
    return 100 - v;
}

}  // namespace vm

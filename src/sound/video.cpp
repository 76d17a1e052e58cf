/*
 * Plays movie files and keeps at most one open movie in `e.sound.movie`. `openMovie` finds the
 * file, either loose or taken from the archives into the temporary folder, and opens a decoder at
 * the target size. It then starts the file's decodable audio on `kVideoVoice` at the music volume.
 * A blocking command loops over `stepMovie` and `pumpMessage` until the movie ends, a click stops
 * it or the shell exits. An `async` movie is instead moved on by `videoTick` on each sound tick.
 * `stopMovie` is the one teardown, and a movie counts as playing exactly while its decoder is set.
 */
#include "sound/video.h"

#include <cstdio>

#include "engine.h"
#include "platform/common/ascii.h"
#include "platform/common/audio_decode.h"
#include "platform/common/video_decode.h"
#include "resource/resource_lookup.h"
#include "shell/shell.h"
#include "sound/movie_screen.h"
#include "sound/playback.h"

namespace vm {

MovieState::MovieState() = default;
MovieState::~MovieState() = default;
MovieState::MovieState(MovieState&&) noexcept = default;
MovieState& MovieState::operator=(MovieState&&) noexcept = default;

namespace {

// Every flag starts false; `readMovieOptions` starts from the whole screen.
struct MovieOptions {
    Rect rect;
    bool clickStops = false, loop = false, async = false;
};

// Missing means no file was found; Undecodable means the decoder would not open the file that was
// found.
enum class Opened { Playing, Missing, Undecodable };

// The file as a host path: the loose file, or the archived one taken out
// into the temporary folder (`temporary` is set then).
std::optional<std::string> resolveMovieFile(Engine& e, const std::string& name, bool& temporary) {
    temporary = false;
    // A loose file wins, and the archives are only tried when they are enabled.
    if (auto loose = findLooseFile(e, name)) return loose;
    if (!archivesEnabled(e)) return std::nullopt;
    auto extracted = extractResourceToTemp(e, name);
    temporary = extracted.has_value();
    return extracted;
}

void removeTempFile(MovieState& m) {
    // Only an extracted copy is recorded in `tempPath`, so a loose file is never removed.
    if (!m.tempPath.empty()) std::remove(m.tempPath.c_str());
    m.tempPath.clear();
}

void startMovieSound(Engine& e, const ClipPtr& clip, bool loop) {
    // A null clip (no decodable audio) gives a silent movie. The gain comes from the nominal music
    // attenuation, not the ducked current one.
    if (clip) playVoiceClip(e, kVideoVoice, clip, loop, gainOf(e.sound.musicAttenuation));
}

Opened openMovie(Engine& e, const std::string& name, const MovieOptions& o) {
    MovieState& m = e.sound.movie;
    // Any movie that plays ends first, even when the new one then fails to open.
    stopMovie(e);
    bool temporary = false;
    std::optional<std::string> path = resolveMovieFile(e, name, temporary);
    if (!path) return Opened::Missing;
    auto decoder = std::make_unique<VideoDecoder>();
    if (!decoder->open(*path, o.rect.w, o.rect.h)) {
        // A failed open is not recorded in `m.tempPath`, so its extracted copy has to be removed
        // here.
        if (temporary) std::remove(path->c_str());
        return Opened::Undecodable;
    }
    m.decoder = std::move(decoder);
    m.name = name;
    m.tempPath = temporary ? *path : std::string();
    m.rect = o.rect;
    m.loop = o.loop;
    m.clickStops = o.clickStops;
    m.async = o.async;
    e.transcript("video: play ", name);
    startMovieSound(e, decodeAudioFile(*path), o.loop);
    m.startMs = e.platform.now();
    // A click made before the movie is dropped, so it cannot stop the movie at once.
    e.shell.input.leftClick = false;
    return Opened::Playing;
}

// Shows the picture due now; false once the movie is over.
bool stepMovie(Engine& e) {
    MovieState& m = e.sound.movie;
    // The time elapsed is unsigned, so the subtraction stays right across a wrap of the clock.
    uint32_t t = e.platform.now() - m.startMs;
    if (m.decoder->endedAt(t)) {
        if (!m.loop) return false;
        // Looping rewinds the decoder and restarts the clock from zero.
        m.decoder->rewind();
        m.startMs = e.platform.now();
        t = 0;
    }
    // The screen is drawn only when `advanceTo` reports a new picture.
    if (m.decoder->advanceTo(t)) showMoviePicture(e, m.rect, m.decoder->picture());
    return true;
}

void playBlocking(Engine& e) {
    MovieState& m = e.sound.movie;
    // The loop also ends when the decoder is cleared elsewhere, or when the shell sets `exitFlag`.
    while (m.decoder && !e.shell.exitFlag) {
        if (m.clickStops && e.shell.input.leftClick) break;
        if (!stepMovie(e)) break;
        pumpMessage(e);
    }
    stopMovie(e);
    e.shell.input.leftClick = false;  // a click during the movie is spent
}

void reportMissing(Engine& e, const std::string& name) {
    // `noLoadError` silences the missing-file error.
    if (!e.gfx.noLoadError) e.scriptError(sj("ロードエラー"), sj("ファイル") + name + sj("を開けません。"));
}

Rect wholeScreen(const Engine& e) { return Rect{0, 0, e.script.screenWidth, e.script.screenHeight}; }

bool readClickFlag(Engine& e) {
    e.reader.expectComma();
    // Only exactly 1 turns click-stopping on, so 2 does not.
    return e.reader.intExpr() == 1;
}

// `mpegplay` and `mpegplay2`: false when the movie cannot be played at all.
bool playFullScreen(Engine& e, const std::string& name, bool clickStops) {
    MovieOptions o{wholeScreen(e), clickStops, false, false};
    Opened r = openMovie(e, name, o);
    // An undecodable file returns false without any error, unlike `avi`.
    if (r == Opened::Missing) reportMissing(e, name);
    if (r != Opened::Playing) return false;
    playBlocking(e);
    return true;
}

bool takeWord(Engine& e, std::string_view word) {
    ScriptPos at = e.reader.pos;
    e.reader.skipBlanks();
    // The reader is put back when the word does not match, so the caller can read something else
    // there.
    if (lowerAsciiBytes(e.reader.identifier()) == word) return true;
    e.reader.pos = at;
    return false;
}

MovieOptions readMovieOptions(Engine& e) {
    MovieOptions o{wholeScreen(e)};
    while (e.reader.commaFollows()) {
        e.reader.expectComma();
        e.reader.skipBlanks();
        std::string word = lowerAsciiBytes(e.reader.identifier());
        // "pos" or "position" takes four more comma-separated values x, y, w and h, as in `movie
        // "a.mpg",pos,10,20,320,240,click`. Keywords are matched without regard to case.
        if (word == "pos" || word == "position") {
            int* fields[] = {&o.rect.x, &o.rect.y, &o.rect.w, &o.rect.h};
            for (int* f : fields) {
                e.reader.expectComma();
                *f = e.reader.intExpr();
            }
        } else if (word == "click") {
            o.clickStops = true;
        } else if (word == "loop") {
            o.loop = true;
        } else if (word == "async") {
            o.async = true;
        } else {
            e.scriptError(sj("エラー"), sj("movie命令に与えるパラメータが間違っています。"));
        }
    }
    return o;
}

}  // namespace

bool videoBusy(const Engine& e) { return e.sound.movie.decoder != nullptr; }

void stopMovie(Engine& e) {
    MovieState& m = e.sound.movie;
    // This early return lets every caller stop without checking first.
    if (!m.decoder) return;
    stopVoice(e, kVideoVoice);
    m.decoder.reset();
    removeTempFile(m);
    restoreSceneAfterMovie(e);
    // The name is still set here and is cleared only after the transcript line.
    e.transcript("video: end ", m.name);
    m.name.clear();
}

void videoTick(Engine& e) {
    MovieState& m = e.sound.movie;
    // Only async movies are moved on here; blocking ones step inside `playBlocking`.
    if (m.decoder && m.async && !stepMovie(e)) stopMovie(e);
}

// `avi` plays over the whole window, as `mpegplay` does (see the report of
// the screen sizes in the video tests).
void cmd_avi(Engine& e) {
    std::string name = e.reader.strExpr();
    bool clickStops = readClickFlag(e);
    MovieOptions o{wholeScreen(e), clickStops, false, false};
    Opened r = openMovie(e, name, o);
    if (r == Opened::Missing) reportMissing(e, name);
    // Unlike a missing file, an undecodable one always raises "AVI Error 1", even under
    // `noLoadError`.
    if (r == Opened::Undecodable) e.scriptError("AVI Error 1", sj("ファイル") + name + sj("を開けません。"));
    if (r == Opened::Playing) playBlocking(e);
}

void cmd_mpegplay(Engine& e) {
    std::string name = e.reader.strExpr();
    playFullScreen(e, name, readClickFlag(e));
}

void cmd_mpegplay2(Engine& e) {
    int var = e.reader.intVarTarget(sj("構文エラー"), sj("mpegplay2の第一引数は数字変数です。"));
    e.reader.expectComma();
    std::string name = e.reader.strExpr();
    bool clickStops = readClickFlag(e);
    // 1 when the movie played, 0 when it could not be opened.
    e.vars.setInt(var, playFullScreen(e, name, clickStops) ? 1 : 0);
}

void cmd_movie(Engine& e) {
    if (videoBusy(e)) {
        // While a movie plays, only "stop" is accepted.
        if (!takeWord(e, "stop")) e.scriptError(sj("エラー"), sj("movie命令への指定が間違っています。"));
        stopMovie(e);
        return;
    }
    // "stop" with nothing playing is left for the next command to read.
    ScriptPos at = e.reader.pos;
    if (takeWord(e, "stop")) {
        e.reader.pos = at;
        return;
    }
    std::string name = e.reader.strExpr();
    MovieOptions o = readMovieOptions(e);
    Opened r = openMovie(e, name, o);
    if (r == Opened::Missing) reportMissing(e, name);
    // An async movie returns at once and `videoTick` moves it on.
    if (r == Opened::Playing && !o.async) playBlocking(e);
}

// Reads nothing and plays nothing.
void cmd_swf(Engine&) {}

}  // namespace vm

/*
 * Reads and writes the player settings file "envdata": a fixed sequence of little-endian 32-bit
 * numbers and NUL-terminated strings, which parseEnvData and serializeEnvData walk in the same
 * field order. readEnvFile takes the copy in the fallback folder when one exists there, else the
 * game folder's. applyEnvironment pushes the stored values into engine state and replays menu
 * commands, while writeEnvironment gathers the current state through currentEnvData and writes it
 * back. readConfig separately scans config.txt for a single switch.
 */
#include "shell/environment.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine.h"
#include "platform/common/file_read.h"
#include "platform/common/file_write.h"
#include "platform/common/game_path.h"
#include "persist/persist_files.h"
#include "platform/common/sjis_literal.h"
#include "shell/menu.h"
#include "sound/sound.h"

namespace vm {

namespace fs = std::filesystem;

namespace {

// Longest string a field keeps: longer strings are cut on write and mark the file damaged on read.
constexpr size_t kMaxString = 255;
constexpr size_t kMaxEnvFile = 64 * 1024;
constexpr int32_t kAutoSpeedZero = 99999;
const char* const kEnvFile = "envdata";

// Consumes the bytes front to back. Once the data runs short, every later number is 0 and every
// later string is empty, so a truncated file still parses without being damaged.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : rest_(bytes) {}
    int32_t number() {
        if (rest_.size() < 4) {
            rest_ = {};
            return 0;
        }
        uint32_t v = 0;
        // Little-endian: the bytes 01 02 00 00 give 0x0201 = 513.
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(rest_[i]);
        rest_.remove_prefix(4);
        return static_cast<int32_t>(v);
    }
    // A string runs to its NUL; a file that ends first gives what is there.
    std::string text() {
        size_t end = rest_.find('\0');
        std::string s(rest_.substr(0, end));
        // With no NUL the rest is used up, so the next field reads as missing.
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (s.size() > kMaxString) damaged_ = true;
        return s;
    }
    bool damaged() const { return damaged_; }

private:
    std::string_view rest_;
    bool damaged_ = false;
};

void putNumber(std::string& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void putText(std::string& out, const std::string& s) {
    out.append(s, 0, std::min(s.size(), kMaxString));
    out += '\0';
}

std::optional<std::string> findEnvFile(const Engine& e) {
    std::string fallback = fallbackGameFolder(e);
    std::error_code ec;
    // The fallback folder's copy wins over the game folder's whenever it exists.
    if (!fallback.empty() && fs::exists(fallback + "/" + kEnvFile, ec)) return fallback + "/" + kEnvFile;
    return findGameFile(e.gameDir, kEnvFile);
}

std::optional<EnvData> readEnvFile(const Engine& e) {
    auto path = findEnvFile(e);
    if (!path) return std::nullopt;
    auto bytes = readFileCapped(*path, kMaxEnvFile);
    EnvData env;
    // A damaged file is ignored as a whole: nothing from it is applied.
    if (!bytes || !parseEnvData(*bytes, env)) return std::nullopt;
    return env;
}

// Stored 0 is slow, 1 middle, and any other value fast.
int textSpeedCommand(int32_t speed) {
    if (speed == 0) return menu_id::TextSlow;
    return speed == 1 ? menu_id::TextMiddle : menu_id::TextFast;
}

// The menu command of a font: the default's, or the font item's (numbered
// from 0); none when the font is not in the menu.
std::optional<int> fontCommand(const Engine& e, const std::string& face) {
    if (face == sj("ＭＳ ゴシック")) return menu_id::DefaultFont;
    for (size_t i = 0; i < e.shell.fontFaces.size(); ++i)
        if (e.shell.fontFaces[i] == face) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

// Only an over-long string makes this false; missing trailing fields just leave zeros or empty
// strings.
bool parseEnvData(std::string_view bytes, EnvData& env) {
    FieldReader r(bytes);
    env.fullScreen = r.number();
    env.soundOn = r.number();
    env.textSpeed = r.number();
    env.pageMode = r.number();
    env.font = r.text();
    env.cdOn = r.number();
    env.cdDrive = r.text();
    env.voiceAttenuation = r.number();
    env.effectAttenuation = r.number();
    env.musicAttenuation = r.number();
    env.readSkip = r.number();
    env.musicDucking = r.number();
    env.saveFolder = r.text();
    env.autoSpeed = r.number();
    return !r.damaged();
}

std::string serializeEnvData(const EnvData& env) {
    std::string out;
    putNumber(out, env.fullScreen);
    putNumber(out, env.soundOn);
    putNumber(out, env.textSpeed);
    putNumber(out, env.pageMode);
    putText(out, env.font);
    putNumber(out, env.cdOn);
    putText(out, env.cdDrive);
    putNumber(out, env.voiceAttenuation);
    putNumber(out, env.effectAttenuation);
    putNumber(out, env.musicAttenuation);
    putNumber(out, env.readSkip);
    putNumber(out, env.musicDucking);
    putText(out, env.saveFolder);
    // Writing 0 would read back as "not stored", so a real 0 goes out as kAutoSpeedZero.
    putNumber(out, env.autoSpeed == 0 ? kAutoSpeedZero : env.autoSpeed);
    return out;
}

EnvData currentEnvData(const Engine& e) {
    const PlayerSettings& s = e.shell.settings;
    EnvData env;
    env.fullScreen = e.shell.fullScreen;
    env.soundOn = e.sound.soundOn;
    env.textSpeed = e.text.window.speedMode;
    env.pageMode = e.text.waits.noClickWait;
    env.font = e.text.window.defaultFontFace;
    env.cdOn = s.cdOn;
    env.cdDrive = s.cdDrive;
    env.voiceAttenuation = e.sound.voiceAttenuation;
    env.effectAttenuation = e.sound.effectAttenuation;
    env.musicAttenuation = e.sound.musicAttenuation;
    env.readSkip = e.text.waits.readSkipOn;
    env.musicDucking = e.sound.duckMusic;
    env.saveFolder = e.persist.saveFolder;
    env.autoSpeed = e.text.waits.autoWait;
    return env;
}

void readSaveFolder(Engine& e) {
    if (auto env = readEnvFile(e)) e.persist.saveFolder = env->saveFolder;
}

void applyEnvironment(Engine& e) {
    std::optional<EnvData> env = readEnvFile(e);
    if (!env) return;
    PlayerSettings& s = e.shell.settings;
    s.cdDrive = env->cdDrive;
    // A damaged attenuation is kept within silence and full volume.
    setVoiceVolume(e, std::clamp(env->voiceAttenuation, 0, 100));
    setEffectVolume(e, std::clamp(env->effectAttenuation, 0, 100));
    setMusicVolume(e, std::clamp(env->musicAttenuation, 0, 100));
    e.sound.duckMusic = env->musicDucking != 0;
    e.text.waits.readSkipOn = env->readSkip != 0;
    // 0 means "not stored" (a short file); a stored 0 is written as 99999.
    if (env->autoSpeed == kAutoSpeedZero) e.text.waits.autoWait = 0;
    else if (env->autoSpeed != 0) e.text.waits.autoWait = env->autoSpeed;
    // An empty stored font leaves both current faces as they are.
    if (!env->font.empty()) e.text.window.fontFace = e.text.window.defaultFontFace = env->font;
    // These commands run only when the stored value calls for them, whereas the text speed command
    // below always runs. The font command runs only when fontCommand finds the face.
    if (env->fullScreen) runMenuCommand(e, menu_id::Full);
    if (!env->soundOn) runMenuCommand(e, menu_id::WaveOff);
    if (!env->cdOn) runMenuCommand(e, menu_id::CdOff);
    if (!env->readSkip) runMenuCommand(e, menu_id::KidokuOff);
    if (env->pageMode) runMenuCommand(e, menu_id::ClickPage);
    runMenuCommand(e, textSpeedCommand(env->textSpeed));
    if (std::optional<int> font = fontCommand(e, env->font)) runMenuCommand(e, *font);
}

void writeEnvironment(Engine& e) {
    std::error_code ec;
    if (!fs::is_directory(e.gameDir, ec)) return;  // no game folder, nothing to keep settings for
    std::string bytes = serializeEnvData(currentEnvData(e));
    std::string folder = fallbackGameFolder(e);
    bool inFallback = !folder.empty() && fs::exists(folder + "/" + kEnvFile, ec);
    // The game folder is tried first unless the fallback folder already holds the file. If
    // replacing it fails, the write goes to the fallback folder, which is created when missing.
    if (!inFallback && replaceFile(gamePathForWrite(e.gameDir, kEnvFile), bytes)) return;
    if (folder.empty()) return;
    fs::create_directories(folder, ec);
    replaceFile(folder + "/" + kEnvFile, bytes);
}

void readConfig(Engine& e) {
    auto path = findGameFile(e.gameDir, "config.txt");
    auto text = path ? readFileCapped(*path, kMaxEnvFile) : std::nullopt;
    if (!text) return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        // Any line beginning with "cdfadeoff" turns the switch on, and nothing here turns it off.
        if (rest.substr(0, end).starts_with("cdfadeoff")) e.shell.settings.cdFadeOff = true;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

}  // namespace vm

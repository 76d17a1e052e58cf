// The player's settings on disk: "envdata" (binary, fields in a fixed
// order) and the optional "config.txt".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vm {

struct Engine;

// The fields of "envdata" in their order; strings Shift-JIS.
struct EnvData {
    int32_t fullScreen = 0, soundOn = 1, textSpeed = 1, pageMode = 0;
    std::string font;
    int32_t cdOn = 1;
    std::string cdDrive;
    int32_t voiceAttenuation = 0, effectAttenuation = 0, musicAttenuation = 0;
    int32_t readSkip = 0, musicDucking = 0;
    std::string saveFolder;
    int32_t autoSpeed = 0;  // as on disk: 99999 stands for 0, 0 for "keep the current one"
};

// Parses the file's bytes. A short file leaves every missing field 0 (or
// empty); false when a string is longer than 255 bytes (a damaged file).
bool parseEnvData(std::string_view bytes, EnvData& out);
std::string serializeEnvData(const EnvData& env);

// The settings of the engine as the file holds them, and back.
EnvData currentEnvData(const Engine& e);

// Start-up: field 13 only, into the save folder, before the global data are
// read (the define block's `savedir` may still change it).
void readSaveFolder(Engine& e);
// After the define block: every field, applied through the menu commands.
void applyEnvironment(Engine& e);
// At exit: replaces the file (temporary file, flush, rename). Where the
// game folder cannot be written, the user's data folder for the game.
void writeEnvironment(Engine& e);
// "config.txt": "cdfadeoff" lines.
void readConfig(Engine& e);

}  // namespace vm

// Runs a tiny game headless with its sound written to a WAV file, and looks
// at the transcript and at the sound. Fixtures are made by sox and ffmpeg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vm::test {

// Whether the outside tools that make the fixtures are installed.
bool haveTool(const char* name);
// Runs a shell command in `dir`; fails the test when it fails.
void run(const std::string& dir, const std::string& command);

struct SoundRun {
    int exitCode = -1;
    std::vector<std::string> transcript;
    std::vector<int16_t> samples;  // interleaved stereo at 44.1 kHz
    std::string dir;

    // Root mean square of the left channel over [fromMs, toMs), 0 to 1.
    double rms(uint32_t fromMs, uint32_t toMs) const;
    // The smallest rms of any `windowMs` slice of [fromMs, toMs).
    double minRms(uint32_t fromMs, uint32_t toMs, uint32_t windowMs) const;
    // Transcript lines that begin with `prefix`.
    std::vector<std::string> lines(const std::string& prefix) const;
};

// Runs the ASCII script `script` (0.txt) of the game in `dir`, with
// `input` as scripted input and these extra shot options.
struct SoundGameOptions {
    std::string input;
    std::vector<std::pair<uint32_t, std::string>> shots;
};
SoundRun runSoundGame(const std::string& dir, const std::string& script, const SoundGameOptions& options = {});

}  // namespace vm::test

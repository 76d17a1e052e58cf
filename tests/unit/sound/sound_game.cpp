/*
 * Runs a script as 0.txt on a headless platform whose mixed sound goes to out.wav, then gathers
 * the exit code, transcript and samples into a SoundRun. haveTool and run wrap std::system for the
 * tools that make fixtures. rms measures the left channel of the interleaved samples, and minRms
 * slides a window over a range and keeps the quietest slice.
 */
#include "sound_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine.h"
#include "platform/headless/headless_platform.h"
#include "shell/shell.h"
#include "test_support.h"

namespace vm::test {

bool haveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null").c_str()) == 0; }

void run(const std::string& dir, const std::string& command) {
    std::string line = "cd '" + dir + "' && " + command + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(line.c_str()), 0) << command;
}

namespace {

// Skips a fixed 44-byte header and copies the rest as 16-bit samples in host byte order. A shorter
// file yields no samples, so every rms is then 0, and an odd last byte is dropped.
std::vector<int16_t> readWavSamples(const std::string& path) {
    std::string bytes = readFile(path);
    std::vector<int16_t> out;
    if (bytes.size() < 44) return out;
    out.resize((bytes.size() - 44) / 2);
    std::memcpy(out.data(), bytes.data() + 44, out.size() * 2);
    return out;
}

size_t frameAt(uint32_t ms) { return static_cast<size_t>(ms) * 44100 / 1000; }

}  // namespace

double SoundRun::rms(uint32_t fromMs, uint32_t toMs) const {
    // Each stereo frame is two samples, so samples.size() / 2 caps the end of the range; 100 ms
    // starts at frame 4410.
    size_t a = frameAt(fromMs), b = std::min(frameAt(toMs), samples.size() / 2);
    if (b <= a) return 0;
    double sum = 0;
    for (size_t f = a; f < b; ++f) sum += double(samples[f * 2]) * samples[f * 2];
    // Dividing by 32768 maps full scale to 1, so a sine of amplitude 0.5 gives about 0.354.
    return std::sqrt(sum / double(b - a)) / 32768.0;
}

double SoundRun::minRms(uint32_t fromMs, uint32_t toMs, uint32_t windowMs) const {
    double least = 1e9;
    // Windows step by half their width, so 4 ms windows start every 2 ms; when no window fits, 1e9
    // is returned.
    for (uint32_t t = fromMs; t + windowMs <= toMs; t += windowMs / 2) least = std::min(least, rms(t, t + windowMs));
    return least;
}

std::vector<std::string> SoundRun::lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : transcript)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

SoundRun runSoundGame(const std::string& dir, const std::string& script, const SoundGameOptions& options) {
    writeFile(dir + "/0.txt", script);
    HeadlessOptions o;
    o.echoTranscript = false;
    o.audioOutFile = dir + "/out.wav";
    for (const auto& [ms, file] : options.shots) o.shots.push_back({ms, dir + "/" + file});
    if (!options.input.empty()) {
        o.inputFile = dir + "/input.txt";
        writeFile(o.inputFile, options.input);
    }
    std::string error;
    std::unique_ptr<Platform> platform = makeHeadlessPlatform(o, error);
    EXPECT_TRUE(platform) << error;
    SoundRun r;
    r.dir = dir;
    if (!platform) return r;
    {
        Engine engine(*platform, dir);
        r.exitCode = runGame(engine);
    }
    r.transcript = static_cast<HeadlessPlatform&>(*platform).transcriptLines();
    platform.reset();
    r.samples = readWavSamples(dir + "/out.wav");
    return r;
}

}  // namespace vm::test

// A quiet headless engine for the fuzz targets that need one, and a scratch
// folder (one per process) for targets whose parser reads files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine.h"
#include "platform/backends.h"

namespace vm::fuzz {

struct QuietEngine {
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine> engine;

    explicit QuietEngine(const std::string& gameDir = "/nonexistent") {
        HeadlessOptions options;
        options.echoTranscript = false;
        std::string error;
        platform = makeHeadlessPlatform(options, error);
        if (!platform) std::abort();
        engine = std::make_unique<Engine>(*platform, gameDir);
    }
};

inline const std::string& scratchDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/velmora_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    return dir;
}

inline void writeScratch(const std::string& path, std::string_view bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace vm::fuzz

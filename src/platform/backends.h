// Construction of the two platform backends (used by main.cpp and tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vm {

struct HeadlessOptions {
    std::string inputFile;  // scripted input; empty for none
    struct Shot {
        uint32_t atMs = 0;
        std::string file;   // .png writes PNG, anything else BMP
    };
    std::vector<Shot> shots;
    std::string shotAtExit;
    uint32_t untilMs = 3600u * 1000u;  // the run ends here as a confirmed close
    bool echoTranscript = true;        // print transcript lines to stdout
    uint32_t seed = 1;                 // the script's random numbers
    WallClock clock{2000, 1, 1, 0, 0, 0};  // the local time at virtual time 0
};

// Null with `error` set when the input file cannot be read or parsed.
std::unique_ptr<Platform> makeHeadlessPlatform(const HeadlessOptions& options, std::string& error);
// Null with `error` set when SDL cannot start.
std::unique_ptr<Platform> makeSdlPlatform(std::string& error);

}  // namespace vm

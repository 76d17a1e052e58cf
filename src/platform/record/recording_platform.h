// `--record FILE`: a platform that passes everything to the real one and
// writes the player's input as an input file (see headless/input_script.h)
// that a headless run replays to the same transcript. An event that came
// while the game waited for input is written as `next`, any other at its
// time; answers of boxes and dialogs follow in the order they were given.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace vm {

// Null with `error` set when FILE cannot be created.
std::unique_ptr<Platform> makeRecordingPlatform(std::unique_ptr<Platform> inner, const std::string& file,
                                                std::string& error);

// The input-file line of one event, without the time; empty when the
// event has no form there (a right press, whose release stands for both).
std::string inputLineOfEvent(const Event& ev);

}  // namespace vm

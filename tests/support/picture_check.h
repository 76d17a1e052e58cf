// Comparing whole pictures in tests. When two pictures differ, both are
// written as BMP files into the test's work folder and the failure message
// names them, so the difference can be looked at.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "graphics/surface.h"

namespace vm::test {

// Same size, depth, colour table and pixels. `name` labels the files.
::testing::AssertionResult samePicture(const Surface& actual, const Surface& expected, const std::string& name);

}  // namespace vm::test

// Helpers shared by the unit tests.
#pragma once

#include <string>

namespace vm::test {

// A fresh, empty folder for one test (below the build's test work folder).
std::string freshDir(const std::string& name);
// Writes bytes to a file, creating folders as needed.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

}  // namespace vm::test

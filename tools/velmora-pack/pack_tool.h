// velmora-pack: builds, lists and unpacks game archives and scrambles
// scripts. Each sub-command lives in its own file.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "resource/archive_table.h"
#include "resource/entry_packer.h"

namespace vm::pack {

// A failure to report to the user (one line, exit status 1).
struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    std::vector<std::string> operands;  // what is neither an option nor its value
    int prefixLength = 0;
    ArchiveLayout layout = ArchiveLayout::Rov;
    PackMethod method = PackMethod::Auto;
    std::string outputDir = ".";
    int key = -1;  // scramble key; -1: chosen by the file name
};

int createArchive(const Options& o);
int listArchive(const Options& o);
int extractArchive(const Options& o);
int scrambleScript(const Options& o, bool scramble);

// "velmora-pack: MESSAGE" on standard error.
void note(const std::string& message);

// Reads a whole host file; throws ToolError when it cannot.
std::vector<uint8_t> readHostFile(const std::string& path);
// Writes a whole host file so that a failure keeps the previous one.
void writeHostFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace vm::pack

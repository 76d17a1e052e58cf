// velmora-pack scramble / unscramble: the single-file script form is the
// plain script with every byte XORed with a key chosen by its file name.
#include <algorithm>
#include <filesystem>

#include "pack_tool.h"
#include "resource/resource_name.h"

namespace vm::pack {

namespace {

int keyForScriptName(const std::string& path) {
    std::string name = lowerAsciiBytes(std::filesystem::path(path).filename().string());
    if (name == "ketrano.dat") return 0x5A;
    if (name == "ketrano.zat") return 0x3C;
    return -1;
}

}  // namespace

int scrambleScript(const Options& o, bool scramble) {
    if (o.operands.size() != 2) throw ToolError(std::string(scramble ? "scramble" : "unscramble") + " needs IN and OUT");
    const std::string& in = o.operands[0];
    const std::string& out = o.operands[1];
    int key = o.key >= 0 ? o.key : keyForScriptName(scramble ? out : in);
    if (key < 0)
        throw ToolError("cannot tell the key: name the " + std::string(scramble ? "output" : "input") +
                        " ketrano.dat or ketrano.zat, or give --key");
    std::vector<uint8_t> bytes = readHostFile(in);
    // The engine reads the scrambled form as is: CR bytes would stay in the script.
    if (scramble && std::find(bytes.begin(), bytes.end(), '\r') != bytes.end())
        note("warning: " + in + " has CR bytes; the engine expects LF line ends in this form");
    for (uint8_t& b : bytes) b ^= static_cast<uint8_t>(key);
    writeHostFile(out, bytes);
    return 0;
}

}  // namespace vm::pack

// Command line of velmora-pack.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

#include "pack_tool.h"
#include "platform/common/file_write.h"

namespace vm::pack {

namespace {

// Usage text, printed to standard error when no command is given and to standard output for help.
constexpr const char* kUsage = R"(usage: velmora-pack COMMAND ...

  create ARCHIVE [--prefix N] [--compress stored|lzss|packed|auto] [--simple] FILES-OR-FOLDERS...
      Packs files into an archive. A folder adds everything below it, named
      relative to the folder ("bg\a.bmp"); a file keeps its relative path, or
      its file name when the path is absolute or climbs with "..". Names are
      stored in Shift-JIS and in lower case, so lookups find them before and
      after the game starts.
      --compress auto (default) picks per entry the smallest form the engine
      reads: .bmp files as packed bitmap (24-bit only) or LZSS, .jpg, .jpeg,
      .png and .gif stored, anything else stored or LZSS.
      --compress packed packs 24-bit .bmp files and treats the rest as auto.
      --prefix N writes N (0-3) leading bytes: 1 for games using vm2, 2 for
      vm3, 3 for both.
      --simple writes the simple layout read for "arc" registrations of
      vmunarc.dll (no types, no compression, no prefix).
  list ARCHIVE [--prefix N] [--simple]
      Prints type, stored size, unpacked size and name of every entry.
  extract ARCHIVE [-C DIR] [--prefix N] [--simple] [NAMES...]
      Writes every entry (or the named ones) below DIR (default: the current
      folder). Packed bitmaps come out as 24-bit BMP files. Names that are
      absolute or contain ".." are refused.
  scramble IN OUT [--key K]
  unscramble IN OUT [--key K]
      Converts a script to or from its scrambled single-file form. The key is
      0x5A for "ketrano.dat" and 0x3C for "ketrano.zat", taken from the name
      of OUT (scramble) or IN (unscramble) unless --key is given.
)";

// Base 0 lets strtol take decimal, 0x hex or leading-zero octal, so "0x3C" yields 60 and "010"
// yields 8. The range check is inclusive on both ends.
int parseNumber(std::string_view option, const char* text, int low, int high) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 0);
    // An empty text leaves end on the terminator, so the first test is what rejects "". The end
    // test rejects trailing characters such as "3x".
    if (*text == '\0' || *end != '\0' || value < low || value > high)
        throw ToolError(std::string(option) + " needs a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not \"" + text + "\"");
    return static_cast<int>(value);
}

// Scanning starts at 2, past the program name and the command. Options may sit anywhere among the
// operands, and a repeated option keeps its last value.
Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Advances i past the value so that the value is not read again as an operand. An option
        // given last, with nothing after it, throws.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) throw ToolError(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--prefix") {
            o.prefixLength = parseNumber(arg, value(), 0, 3);
        } else if (arg == "--compress") {
            const char* word = value();
            auto method = parsePackMethod(word);
            if (!method) throw ToolError(std::string("unknown compression \"") + word + "\" (stored, lzss, packed, auto)");
            o.method = *method;
        } else if (arg == "--simple") {
            o.layout = ArchiveLayout::Simple;
        } else if (arg == "-C") {
            o.outputDir = value();
        } else if (arg == "--key") {
            o.key = parseNumber(arg, value(), 0, 255);
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            throw ToolError(std::string("unknown option ") + std::string(arg));
        } else if (arg == "--") {
            // Everything after "--" becomes an operand, even if it starts with a dash. This loop
            // leaves i at argc, which ends the outer loop too.
            for (++i; i < argc; ++i) o.operands.push_back(argv[i]);
        } else {
            o.operands.push_back(std::string(arg));
        }
    }
    return o;
}

// Help is checked before option parsing, so "help --bogus" still prints the usage. A bad option is
// reported before an unknown command and exits with status 1 through main rather than 2.
int run(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options o = parseOptions(argc, argv);
    if (command == "create") return createArchive(o);
    if (command == "list") return listArchive(o);
    if (command == "extract") return extractArchive(o);
    if (command == "scramble") return scrambleScript(o, true);
    if (command == "unscramble") return scrambleScript(o, false);
    note("unknown command \"" + std::string(command) + "\" (see --help)");
    return 2;
}

}  // namespace

void note(const std::string& message) { std::fprintf(stderr, "velmora-pack: %s\n", message.c_str()); }

// errno is read right after the failed open. An empty file gives an empty vector. Only bad() is
// tested, because reaching the end of the file sets eof and fail as a matter of course.
std::vector<uint8_t> readHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError("cannot open " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) throw ToolError("cannot read " + path);
    return bytes;
}

// The bytes are passed as a view without copying. A false return from replaceFile becomes a
// ToolError.
void writeHostFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        throw ToolError("cannot write " + path);
}

}  // namespace vm::pack

// Every std::exception, whether a ToolError or one from the library, ends as a single "error:"
// line and exit status 1.
int main(int argc, char** argv) {
    try {
        return vm::pack::run(argc, argv);
    } catch (const std::exception& e) {
        vm::pack::note(std::string("error: ") + e.what());
    }
    return 1;
}

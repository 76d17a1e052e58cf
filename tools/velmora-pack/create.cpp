// velmora-pack create: collects the files, packs each entry and writes the
// archive beside its final name before renaming it into place.
#include <algorithm>
#include <filesystem>
#include <map>

#include "pack_tool.h"
#include "platform/common/sjis.h"
#include "resource/archive_writer.h"
#include "resource/file_stream.h"
#include "resource/resource_name.h"

namespace vm::pack {

namespace fs = std::filesystem;

namespace {

// Inputs are written to the archive in the order they are collected.
struct Input {
    std::string hostPath;
    std::string name;  // Shift-JIS, "\" separators, lower case
};

// The stored name of a host-relative path ("bg/a.bmp" -> "bg\a.bmp").
std::string entryName(const fs::path& relative) {
    // Non-empty path parts other than "." are joined with '\'. Converting back to UTF-8 catches
    // characters that Shift-JIS cannot hold. The result is lowered with lowerAsciiBytes, so names
    // differing only in case collide in refuseDuplicates.
    std::string utf8;
    for (const fs::path& part : relative) {
        std::string s = part.string();
        if (s.empty() || s == ".") continue;
        if (!utf8.empty()) utf8 += '\\';
        utf8 += s;
    }
    std::string sjis = utf8ToSjis(utf8);
    if (sjisToUtf8(sjis) != utf8) throw ToolError("\"" + utf8 + "\" cannot be written in Shift-JIS");
    if (sjis.empty() || sjis.size() > kMaxEntryName) throw ToolError("\"" + utf8 + "\" is not a usable entry name");
    return lowerAsciiBytes(sjis);
}

bool climbs(const fs::path& p) {
    return std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

void collect(const std::string& operand, std::vector<Input>& inputs) {
    fs::path root(operand);
    std::error_code ec;
    // Folders are walked recursively for regular files. The list is sorted so that archive order
    // does not depend on the order the directory is read. Names are relative to the folder, so
    // operand "dir" with file dir/bg/a.bmp stores "bg\a.bmp".
    if (fs::is_directory(root, ec)) {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path());
        // A read error ends the loop through the condition and is reported here, before any entry
        // is added.
        if (ec) throw ToolError("cannot read the folder " + operand + ": " + ec.message());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) inputs.push_back({f.string(), entryName(fs::relative(f, root))});
    } else if (fs::is_regular_file(root, ec)) {
        // An absolute path, or one containing "..", keeps only its file name: "/tmp/x/a.wav" and
        // "../a.wav" both become "a.wav". A plain relative path keeps its folders, so "bg/a.bmp"
        // becomes "bg\a.bmp".
        fs::path named = root.is_absolute() || climbs(root) ? root.filename() : root;
        inputs.push_back({operand, entryName(named)});
    } else {
        throw ToolError("no such file or folder: " + operand);
    }
}

// Runs before any output file is opened, so a clash leaves nothing on disk.
void refuseDuplicates(const std::vector<Input>& inputs) {
    std::map<std::string, const Input*> seen;
    for (const Input& in : inputs) {
        auto [it, fresh] = seen.emplace(in.name, &in);
        if (!fresh)
            throw ToolError(in.hostPath + " and " + it->second->hostPath + " would have the same entry name \"" +
                            sjisToUtf8(in.name) + "\"");
    }
}

// Any type other than 0 or 1 is named "lzss".
const char* typeWord(uint8_t type) { return type == 0 ? "stored" : type == 1 ? "packed" : "lzss"; }

}  // namespace

int createArchive(const Options& o) {
    // Operand 0 is the archive name; every other operand is a file or folder to add.
    if (o.operands.size() < 2) throw ToolError("create needs an archive name and at least one file or folder");
    const std::string& archive = o.operands[0];
    std::vector<Input> inputs;
    for (size_t i = 1; i < o.operands.size(); ++i) collect(o.operands[i], inputs);
    refuseDuplicates(inputs);
    if (o.method == PackMethod::Stored &&
        std::any_of(inputs.begin(), inputs.end(), [](const Input& in) { return extensionOf(in.name) == "bmp"; }))
        note("warning: the engine's image loader refuses .bmp entries that are stored uncompressed");

    // The archive is written under a ".partial" name and renamed only after finish succeeds. On
    // any exception the partial file is closed, removed and the exception rethrown, so a failed
    // run never replaces an archive already at the final name.
    std::string partial = archive + ".partial";
    FilePtr out = openFile(partial, "w+b");
    if (!out) throw ToolError("cannot write " + partial);
    std::vector<std::string> names;
    for (const Input& in : inputs) names.push_back(in.name);
    uint64_t before = 0, after = 0;
    std::map<std::string, int> perType;
    try {
        // The writer receives every name up front; add must then be called once per name, in the
        // same order.
        ArchiveWriter writer(out.get(), o.layout, o.prefixLength, names);
        for (size_t i = 0; i < inputs.size(); ++i) {
            std::vector<uint8_t> content = readHostFile(inputs[i].hostPath);
            if (content.size() > 0xFFFFFFFFu) throw ToolError(inputs[i].hostPath + " is larger than 4 GB");
            // The Simple layout always stores entries uncompressed, whatever method was asked for.
            PackedEntryData packed = o.layout == ArchiveLayout::Simple
                                         ? packEntry(inputs[i].name, content, PackMethod::Stored)
                                         : packEntry(inputs[i].name, content, o.method);
            writer.add(packed.type, packed.data, packed.unpackedSize);
            before += content.size();
            after += packed.data.size();
            // Keyed by the type word, so the summary lists types in alphabetical order: lzss,
            // packed, stored.
            ++perType[typeWord(packed.type)];
            if ((i + 1) % 100 == 0) note(std::to_string(i + 1) + "/" + std::to_string(inputs.size()) + " entries");
        }
        if (!writer.finish()) throw ToolError("cannot write " + partial);
        // The file is closed before the rename.
        out.reset();
        fs::rename(partial, archive);
    } catch (...) {
        out.reset();
        std::error_code ec;
        fs::remove(partial, ec);
        throw;
    }
    std::string summary;
    // For example ", 3 lzss, 1 stored".
    for (auto& [type, count] : perType) summary += ", " + std::to_string(count) + " " + type;
    note(archive + ": " + std::to_string(inputs.size()) + " entries" + summary + "; " + std::to_string(before) +
         " bytes in, " + std::to_string(after) + " bytes of data");
    return 0;
}

}  // namespace vm::pack

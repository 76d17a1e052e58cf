/*
 * Warns about files that resource commands name by literal arguments but that the engine's lookup,
 * gameFileFound, cannot find. checkNamedFiles looks the command up in a fixed table, which decides
 * whether each literal is parsed as an image tag or taken as a file name, and whether only the
 * first or every literal counts. An image tag gives a file name and a mask file, and both are
 * checked. checkVoiceFile builds a voice path from the command name alone. Each warning is placed
 * at the start of the argument.
 */
#include "resource_args.h"

#include <string>

#include "graphics/image_tag.h"
#include "interp/game_files.h"
#include "linter.h"
#include "platform/common/sjis.h"

namespace vm::lint {

namespace {

// Tag: every literal argument is an image tag. First: only the first literal
// argument names a file. All: every literal argument names a file.
enum class Naming { Tag, First, All };

struct FileCommand {
    const char* name;
    Naming naming;
};

// Searched linearly by exact name. A command not listed here gets no file check at all.
const FileCommand kFileCommands[] = {
    {"bg", Naming::Tag},         {"ld", Naming::Tag},          {"lsp", Naming::Tag},
    {"lsph", Naming::Tag},       {"btndef", Naming::Tag},      {"setcursor", Naming::Tag},
    {"abssetcursor", Naming::Tag}, {"setwindow", Naming::Tag}, {"setwindow3", Naming::Tag},
    {"wave", Naming::First},     {"waveloop", Naming::First},  {"dwave", Naming::First},
    {"dwaveloop", Naming::First}, {"dwaveload", Naming::First}, {"mp3", Naming::First},
    {"mp3loop", Naming::First},  {"bgm", Naming::First},       {"bgmonce", Naming::First},
    {"loopbgm", Naming::All},    {"play", Naming::First},      {"playonce", Naming::First},
    {"mpegplay", Naming::First}, {"mpegplay2", Naming::First}, {"movie", Naming::First},
    {"avi", Naming::First},      {"readfile", Naming::First},  {"csvopen", Naming::First},
};

const FileCommand* findFileCommand(std::string_view name) {
    for (const FileCommand& c : kFileCommands)
        if (name == c.name) return &c;
    return nullptr;
}

void checkFile(Linter& l, ScriptPos at, const std::string& name) {
    // An empty name passes, so a tag without a mask file never produces a warning for the mask.
    if (name.empty() || gameFileFound(l.e, name)) return;
    l.warning(at, "file \"" + sjisToUtf8(name) + "\" is neither in the game folder nor in its archives");
}

void checkTag(Linter& l, ScriptPos at, const std::string& tag) {
    // A colour (`bg "#rrggbb"`) or a CD track ("*3") names no file.
    if (tag.empty() || tag[0] == '#') return;
    ImageTag parsed;
    // A tag that does not parse, or parses to something other than a file, produces no finding
    // here.
    if (parseImageTag(tag, parsed) != TagError::None || parsed.kind != ImageTag::Kind::File) return;
    checkFile(l, at, parsed.fileName);
    checkFile(l, at, parsed.maskFile);
}

}  // namespace

void checkNamedFiles(Linter& l, std::string_view command, const StatementArgs& args) {
    const FileCommand* c = findFileCommand(command);
    if (!c) return;
    for (const ArgSpan& a : args.args) {
        // Only whole-literal arguments are checked; an expression's value is not known to the
        // scan.
        if (!a.isLiteral || a.literal.empty()) continue;
        if (c->naming == Naming::Tag) {
            checkTag(l, a.start, a.literal);
            continue;
        }
        if (a.literal[0] != '*') checkFile(l, a.start, a.literal);  // "*n" is a CD track
        // With First the loop stops after the first non-empty literal, even when it was a CD
        // track: `wave "*3", "x"` checks nothing. With All every literal is checked.
        if (c->naming == Naming::First) return;
    }
}

void checkVoiceFile(Linter& l, std::string_view command, ScriptPos at) {
    // The prefix is stripped and the extension chosen by command: "v123" gives voice\123.wav,
    // "dv12" gives voice\12.wav and "mv5" gives voice\5.mp3.
    std::string rest(command.substr(command.starts_with("v") ? 1 : 2));
    checkFile(l, at, "voice\\" + rest + (command.starts_with("mv") ? ".mp3" : ".wav"));
}

}  // namespace vm::lint

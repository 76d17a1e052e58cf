// Commands of the graphics subsystem.
#include "engine.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

// The default transparency mode of tags without a mode letter.
void cmd_transmode(Engine& e) {
    const std::string word = e.reader.identifier();
    if (word == "leftup") e.gfx.defaultMode = TransMode::leftTop;
    else if (word == "copy") e.gfx.defaultMode = TransMode::copy;
    else if (word == "alpha") e.gfx.defaultMode = TransMode::alpha;
    // Any other word is the dispatcher's unknown-command error, named after the command.
    else e.scriptError(sj("構文エラー"), sj("不正な命令\"") + "transmode" + sj("\"です。"));
}

void cmd_jpegmode(Engine& e) { e.gfx.jpegMode = true; }

void cmd_noloaderror(Engine& e) { e.gfx.noLoadError = true; }

const CommandSpec kCommands[] = {
    {"transmode", cmd_transmode},
    {"jpegmode", cmd_jpegmode},
    {"noloaderror", cmd_noloaderror},
};

}  // namespace

std::span<const CommandSpec> graphicsCommands() { return kCommands; }

}  // namespace vm

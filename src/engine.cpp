/*
 * Builds the engine around a platform and a game folder, and provides the fatal script-error path
 * and the transcript writer. A script error first records its caption and message. In quiet mode
 * it then exits at once. Otherwise it saves, shows a box with the location and an excerpt, stops
 * sound and exits.
 */
#include "engine.h"

#include <string>

#include "platform/common/sjis.h"
#include "plugin/plugins.h"
#include "shell/message_box.h"
#include "sound/sound.h"
#include "text/save_load.h"

namespace vm {

Engine::Engine(Platform& p, std::string dir) : platform(p), gameDir(std::move(dir)), reader(*this), frame(p) {
    while (gameDir.size() > 1 && gameDir.back() == '/') gameDir.pop_back();
    connectSound(*this);
    connectPlugins(*this);
}

namespace {

// The last three lines up to the read position; each line feed is marked
// with '>' when it starts the current line and '|' otherwise.
std::string excerptBefore(const ScriptStore& s, ScriptPos pos) {
    if (pos > s.length()) pos = s.length();
    if (pos < 0) pos = 0;
    ScriptPos start = 0, lastFeed = -1;
    int feeds = 0;
    // Scans back from pos for the third line feed; the excerpt starts at that feed, or at the
    // script start if there are fewer. For "a\nb\nc\nd" with pos 7 it yields "\n|b\n|c\n>d".
    for (ScriptPos p = pos - 1; p >= 0; --p) {
        if (s.image[p] != '\n') continue;
        if (lastFeed < 0) lastFeed = p;
        if (++feeds == 3) {
            start = p;
            break;
        }
    }
    std::string out;
    for (ScriptPos p = start; p < pos; ++p) {
        out += s.image[p];
        if (s.image[p] == '\n') out += p == lastFeed ? '>' : '|';
    }
    return out;
}

}  // namespace

void Engine::scriptError(std::string_view caption, std::string_view message) {
    interp.lastErrorCaption = std::string(caption);
    interp.lastErrorMessage = std::string(message);
    // Quiet mode still records the error above but skips the save, the box and the sound stop.
    if (interp.quietErrors) throw ProgramExit{1};
    saveOnScriptError(*this);
    ScriptLocation where = locate(script, reader.pos);
    std::string text(message);
    text += "\n\n" + scriptFileName(gameDir, where.file) + " line:" + std::to_string(where.line) + "\n";
    text += excerptBefore(script, reader.pos);
    showMessageBox(*this, caption, text, MsgButtons::Ok, MsgIcon::None);
    stopAllSound(*this);
    throw ProgramExit{1};
}

void Engine::transcript(std::string_view prefix, std::string_view sjis) {
    platform.transcript(std::string(prefix) + sjisToUtf8(sjis));
}

}  // namespace vm

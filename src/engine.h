// The one object that holds the state of every subsystem. A test builds a
// fresh engine in one line; nothing of the interpreter lives in globals.
#pragma once

#include <string>
#include <string_view>

#include "debug/debug_state.h"
#include "graphics/frame.h"
#include "graphics/graphics_state.h"
#include "graphics/scene_state.h"
#include "interp/command.h"
#include "interp/gosub_stack.h"
#include "interp/interp_state.h"
#include "interp/reader.h"
#include "interp/variables.h"
#include "persist/persist_state.h"
#include "platform/platform.h"
#include "plugin/plugin_state.h"
#include "resource/resource_state.h"
#include "script/script_store.h"
#include "shell/shell_state.h"
#include "sound/sound_state.h"
#include "text/text_state.h"

namespace vm {

// Thrown to leave the interpreter for good: after `end`, a confirmed close,
// a script error (after its box) or an idle headless run. `code` is the
// process exit status.
struct ProgramExit {
    int code = 0;
};

struct Engine {
    Engine(Platform& platform, std::string gameDir);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Platform& platform;
    std::string gameDir;  // host path of the game folder, without a trailing '/'

    ScriptStore script;
    Reader reader;
    VariableStore vars;
    GosubStack gosub;
    InterpState interp;
    Dispatcher dispatcher;
    ShellState shell;
    TextState text;
    GraphicsState gfx;
    Frame frame;  // what the window shows; the only caller of Platform::present
    SceneState scene;
    ResourceState res;
    SoundState sound;
    PersistState persist;
    PluginState plugins;
    DebugState debug;

    // The fatal script error: composes the box (message, location, excerpt),
    // shows it, stops everything and throws ProgramExit{1}. Texts are Shift-JIS.
    [[noreturn]] void scriptError(std::string_view caption, std::string_view message);

    // Writes one transcript line; `sjis` is converted to UTF-8 first.
    void transcript(std::string_view prefix, std::string_view sjis);
};

}  // namespace vm

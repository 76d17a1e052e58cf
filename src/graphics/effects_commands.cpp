// Commands of the effects: definitions, speed and skip settings, shakes.
#include "engine.h"
#include "graphics/effects.h"
#include "graphics/scene_command_tables.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

// type [, duration (not for type 1)] [, string (mask tag or plug-in argument)]
EffectDef readEffectDef(Engine& e) {
    // Type 1 takes no more arguments; the string is read only after a duration. Fields that are
    // not read keep their EffectDef defaults.
    Reader& r = e.reader;
    EffectDef def;
    def.type = r.intExpr();
    if (def.type != 1 && r.commaFollows()) {
        r.expectComma();
        def.duration = r.intExpr();
        if (r.commaFollows()) {
            r.expectComma();
            def.mask = r.strExpr();
        }
    }
    return def;
}

void cmd_effect(Engine& e) {
    const int n = e.reader.intExpr();
    // Slots 2 to 255 are definable, and `n` indexes the slot table directly.
    if (n < 2 || n > 255) e.scriptError(sj("パラメータエラー"), sj("effect命令の第一パラメータは2～255です。"));
    e.reader.expectComma();
    e.scene.effects.slots[static_cast<size_t>(n)] = readEffectDef(e);
}

void cmd_windoweffect(Engine& e) { e.scene.effects.window = readEffectDef(e); }

void cmd_effectblank(Engine& e) { e.scene.effects.blank = e.reader.intExpr(); }

// Takes no argument; nothing in these commands sets cut back to false.
void cmd_effectcut(Engine& e) { e.scene.effects.cut = true; }

void cmd_seteffectspeed(Engine& e) { e.scene.effects.speed = e.reader.intExpr(); }

void cmd_geteffectspeed(Engine& e) {
    // The target must be an integer variable; the limits are applied after the speed is stored.
    const int var = e.reader.intVarTarget(sj("構文エラー"), sj("geteffectspeedの第一引数は数字変数です。"));
    e.vars.setInt(var, e.scene.effects.speed);
    e.vars.applyLimits();
}

void readTwo(Engine& e, int& a, int& b) {
    a = e.reader.intExpr();
    e.reader.expectComma();
    b = e.reader.intExpr();
}

void cmd_quake(Engine& e) {
    int amplitude, duration;
    readTwo(e, amplitude, duration);
    quake(e, amplitude, duration);
}

void cmd_quakex(Engine& e) {
    int rounds, duration;
    readTwo(e, rounds, duration);
    quakeAxis(e, true, rounds, duration);
}

void cmd_quakey(Engine& e) {
    int rounds, duration;
    readTwo(e, rounds, duration);
    quakeAxis(e, false, rounds, duration);
}

void cmd_flushout(Engine& e) { flushout(e, e.reader.intExpr()); }

void cmd_panoramatest(Engine& e) { panoramaTest(e); }

// effect, effectblank and effectcut run only in the define phase; yugami is another name for
// flushout.
const CommandSpec kCommands[] = {
    {"effect", cmd_effect, Phase::DefineOnly},
    {"windoweffect", cmd_windoweffect},
    {"effectblank", cmd_effectblank, Phase::DefineOnly},
    {"effectcut", cmd_effectcut, Phase::DefineOnly},
    {"seteffectspeed", cmd_seteffectspeed},
    {"geteffectspeed", cmd_geteffectspeed},
    {"quake", cmd_quake},
    {"quakex", cmd_quakex},
    {"quakey", cmd_quakey},
    {"flushout", cmd_flushout},
    {"yugami", cmd_flushout},
    {"panoramatest", cmd_panoramatest},
};

}  // namespace

std::span<const CommandSpec> effectCommands() { return kCommands; }

}  // namespace vm

// Commands of the resource subsystem: switching the archives on and naming
// their folders and plug-ins (all in the define block but `addvmadir`).
#include "engine.h"
#include "platform/common/sjis_literal.h"
#include "resource/resource_name.h"

namespace vm {

namespace {

void cmd_rov(Engine& e) { e.res.archivesOn = true; }

void cmd_vm2(Engine& e) {
    e.res.archivesOn = true;
    e.res.prefixOneByte = true;
}

void cmd_vm3(Engine& e) {
    e.res.archivesOn = true;
    e.res.prefixTwoBytes = true;
}

void cmd_vmadir(Engine& e) { e.res.archiveDir = std::string(withoutTrailingBackslash(e.reader.strExpr())); }

void cmd_addvmadir(Engine& e) { e.res.secondaryDir = e.reader.strExpr(); }

void cmd_arc(Engine& e) {
    std::string registration = lowerAsciiBytes(e.reader.strExpr());
    if (e.res.archivePlugins.size() >= ResourceState::kMaxArchivePlugins)
        e.scriptError(sj("エラー"), sj("SPI設定が多すぎます。"));
    e.res.archivePlugins.push_back(std::move(registration));
}

const CommandSpec kCommands[] = {
    {"rov", cmd_rov},       {"vm2", cmd_vm2},           {"vm3", cmd_vm3},
    {"vmadir", cmd_vmadir}, {"addvmadir", cmd_addvmadir}, {"arc", cmd_arc},
};

}  // namespace

std::span<const CommandSpec> resourceCommands() { return kCommands; }

}  // namespace vm

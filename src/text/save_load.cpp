// Save points, saving into a slot and loading a slot: the engine's state
// into a save file and back.
#include "text/save_load.h"

#include <algorithm>

#include "engine.h"
#include "graphics/bmp_file.h"
#include "interp/main_loop.h"
#include "persist/persist.h"
#include "persist/persist_files.h"
#include "persist/save_playback.h"
#include "platform/common/sjis_literal.h"
#include "text/snapshot.h"

namespace vm {

namespace {

std::string screenshotName(int slot) { return "save" + std::to_string(slot) + ".ss"; }

void completeSavePoint(Engine& e) {
    SavePoint& point = e.persist.point;
    const std::deque<std::string>& pages = e.text.log.pages;
    SaveTail tail{{pages.begin(), pages.end()}, 0, 0};
    const LinePosition where = linePositionOf(e.script, point.pos);
    tail.line = where.line;
    tail.colons = where.colons;
    SaveStream s = SaveStream::forWriting();
    serialiseTail(s, tail);
    point.bytes += s.bytes();
    point.completed = true;
}

// A background made by `bgcpy` goes beside the save as a picture; any other
// background leaves no screenshot behind.
void writeScreenshot(Engine& e, int slot) {
    if (e.scene.bgTag != "*bgcpy") {
        removePersistFile(e, screenshotName(slot));
        return;
    }
    const std::vector<uint8_t> bmp = encodeBmp(e.gfx.bgSurface.image);
    writePersistFile(e, screenshotName(slot), std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
}

void restoreBacklog(Engine& e, std::vector<std::string>& lines) {
    PageLog& log = e.text.log;
    log.clear();
    const size_t keep = static_cast<size_t>(std::max(log.maxPages, 0));
    const size_t skip = lines.size() > keep ? lines.size() - keep : 0;
    for (size_t i = skip; i < lines.size(); ++i) log.pages.push_back(std::move(lines[i]));
}

// What a page wait, a hook or a link left behind belongs to the old game.
void forgetInterruptedText(Engine& e) {
    e.interp.waitResume = false;
    e.interp.textHookEntered = false;
    e.text.display.savePointPending = false;
    e.text.display.links.clear();
}

}  // namespace

void takeSavePoint(Engine& e) {
    SavePoint& point = e.persist.point;
    SaveSnapshot snap = captureSnapshot(e);
    SaveStream s = SaveStream::forWriting();
    serialiseSnapshot(s, snap, savedLocalCount(e));
    point.taken = true;
    point.pos = e.reader.pos;
    point.bytes = s.bytes();
    point.completed = false;
}

bool saveGame(Engine& e, int slot, const std::string* slotText) {
    // Before the first save point a save would hold no state at all: the
    // point is taken here, so such a save goes on after the saving command.
    if (!e.persist.point.taken) takeSavePoint(e);
    if (!e.persist.point.completed) completeSavePoint(e);
    std::string bytes = e.persist.point.bytes;
    if (slotText) bytes += '"' + *slotText + "\"*";
    const bool ok = writePersistFile(e, saveFileName(slot), bytes);
    e.interp.resultInt = ok ? 0 : 1;
    if (ok) writeScreenshot(e, slot);
    return ok;
}

bool loadGame(Engine& e, int slot) {
    std::optional<std::string> bytes = readPersistFile(e, saveFileName(slot), kMaxSaveBytes);
    if (!bytes) return false;
    SaveStream s = SaveStream::forReading(std::move(*bytes));
    SaveSnapshot snap;
    serialiseSnapshot(s, snap, savedLocalCount(e));
    SaveTail tail;
    serialiseTail(s, tail);
    ScriptPos pos = 0;
    if (!positionOfLine(e.script, {tail.line, tail.colons}, pos))
        e.scriptError(sj("エラー"), sj("セーブデータが壊れています。"));

    stopPlaybackForLoad(e);
    restoreBacklog(e, tail.backlog);
    const std::optional<std::string> shot = findPersistFile(e, screenshotName(slot));
    restoreSnapshot(e, snap, shot.value_or(std::string()));
    forgetInterruptedText(e);
    e.reader.pos = pos;
    takeSavePoint(e);
    e.persist.loaded = true;
    if (e.interp.loadHook.on)
        callSubroutine(e, e.interp.loadHook.label, sj("gosub文のせいでスタックが溢れました。"));
    return true;
}

void saveOnScriptError(Engine& e) {
    PersistState& p = e.persist;
    if (!p.errorSave || p.savingOnError) return;
    p.savingOnError = true;
    saveGame(e, 999);
    p.savingOnError = false;
}

}  // namespace vm

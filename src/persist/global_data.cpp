// Data that outlives one playthrough: gloval.sav, kidoku.dat and the logs.
#include <algorithm>

#include "engine.h"
#include "persist/global_formats.h"
#include "persist/log_file.h"
#include "persist/persist.h"
#include "persist/persist_files.h"
#include "persist/save_stream.h"

namespace vm {

namespace {

constexpr const char* kGlobalsFile = "gloval.sav";
constexpr const char* kReadMarksFile = "kidoku.dat";
constexpr const char* kFileLogFile = "Velmflog.dat";
constexpr const char* kLabelLogFile = "Velmllog.dat";
constexpr size_t kMaxGlobalsBytes = size_t(32) << 20;
constexpr size_t kMaxLogBytes = size_t(16) << 20;

void readLog(Engine& e, NameLog& log, const char* file) {
    std::optional<std::string> bytes = readPersistFile(e, file, kMaxLogBytes);
    if (!bytes) return;  // the log keeps what it has
    log.clear();
    for (const std::string& entry : decodeNameLog(*bytes, NameLog::kMaxEntries)) log.add(entry);
}

void writeLog(Engine& e, const NameLog& log, const char* file) {
    writePersistFile(e, file, encodeNameLog(log.entries()));
}

// `savedir` named another folder than the one the globals were read from
// (the first run, or envdata lost): its stored globals come in, but every
// global the define block assigned keeps the block's value. Without a file
// there, the globals stay as they are and are written there at exit.
void adoptMovedSaveFolder(Engine& e) {
    PersistState& p = e.persist;
    std::optional<std::string> bytes = readPersistFile(e, kGlobalsFile, kMaxGlobalsBytes);
    p.globalsReadFrom = p.saveFolder;
    if (!bytes) return;
    const int border = std::max(e.script.globalBorder, 0);
    SaveStream before = SaveStream::forReading(std::move(p.globalsAsRead));
    std::vector<std::pair<int, int32_t>> assignedInts;
    std::vector<std::pair<int, std::string>> assignedStrs;
    for (int v = border; v < VariableStore::kCount; ++v) {
        int32_t value = 0;
        std::string text;
        before.io(value);
        before.io(text);
        if (e.vars.getInt(v) != value) assignedInts.emplace_back(v, e.vars.getInt(v));
        if (e.vars.getStr(v) != text) assignedStrs.emplace_back(v, e.vars.getStr(v));
    }
    SaveStream stored = SaveStream::forReading(std::move(*bytes));
    serialiseGlobals(stored, e.vars, e.script.globalBorder);
    for (const auto& [v, value] : assignedInts) e.vars.setInt(v, value);
    for (const auto& [v, text] : assignedStrs) e.vars.setStr(v, text);
}

}  // namespace

void serialiseGlobals(SaveStream& s, VariableStore& vars, int border) {
    for (int v = std::max(border, 0); v < VariableStore::kCount; ++v) {
        int32_t value = vars.getInt(v);
        std::string text = vars.getStr(v);
        s.io(value);
        s.io(text);
        if (!s.reading()) continue;
        vars.setInt(v, value);
        vars.setStr(v, std::move(text));
    }
}

void loadReadMarkBytes(ReadMarks& marks, std::string_view bytes) {
    std::copy_n(bytes.begin(), std::min(bytes.size(), marks.bits.size()), marks.bits.begin());
}

void readGlobals(Engine& e) {
    PersistState& p = e.persist;
    std::optional<std::string> bytes = readPersistFile(e, kGlobalsFile, kMaxGlobalsBytes);
    SaveStream s = SaveStream::forReading(bytes.value_or(std::string()));
    // A missing file reads as all zeros and empty strings.
    serialiseGlobals(s, e.vars, e.script.globalBorder);
    p.globalsRead = true;
    p.globalsReadFrom = p.saveFolder;
    SaveStream asRead = SaveStream::forWriting();
    serialiseGlobals(asRead, e.vars, e.script.globalBorder);
    p.globalsAsRead = asRead.bytes();
}

void readAfterDefine(Engine& e) {
    PersistState& p = e.persist;
    if (p.saveFolder != p.globalsReadFrom) adoptMovedSaveFolder(e);
    p.globalsAsRead.clear();
    if (p.fileLogEnabled) readLog(e, p.fileLog, kFileLogFile);
    if (p.labelLogEnabled) readLog(e, p.labelLog, kLabelLogFile);
    p.logsRead = true;
}

void saveGlobals(Engine& e) {
    const PersistState& p = e.persist;
    // Globals read from another folder than the current one would overwrite
    // that folder's file with values that never came from it.
    if (!e.interp.globalOn || !p.globalsRead || p.globalsReadFrom != p.saveFolder) return;
    SaveStream s = SaveStream::forWriting();
    serialiseGlobals(s, e.vars, e.script.globalBorder);
    writePersistFile(e, kGlobalsFile, s.bytes());
}

void readReadMarks(Engine& e) {
    ReadMarks& marks = e.text.waits.readMarks;
    // A file longer than the table (from a longer script) gives its first bytes.
    std::optional<std::string> bytes = readPersistFile(e, kReadMarksFile, kMaxGlobalsBytes);
    if (!bytes) return;
    loadReadMarkBytes(marks, *bytes);
}

void writeGlobalDataAtExit(Engine& e) {
    const PersistState& p = e.persist;
    const ReadMarks& marks = e.text.waits.readMarks;
    if (marks.exists)
        writePersistFile(e, kReadMarksFile, std::string_view(reinterpret_cast<const char*>(marks.bits.data()), marks.bits.size()));
    saveGlobals(e);
    // Logs that were never read would replace the stored ones with this run's alone.
    if (!p.logsRead) return;
    if (p.fileLogEnabled) writeLog(e, p.fileLog, kFileLogFile);
    if (p.labelLogEnabled) writeLog(e, p.labelLog, kLabelLogFile);
}

}  // namespace vm

#include "script/labels.h"

#include <cstring>
#include <string>

#include "engine.h"
#include "platform/common/ascii.h"
#include "platform/common/sjis_literal.h"

namespace vm {

namespace {

// Reads the label that starts at `star` and appends it; returns where the
// scan goes on (the label's own position).
ScriptPos addLabelAt(Engine& e, ScriptPos star) {
    Label label = readLabelAt(e, star);
    ScriptStore& s = e.script;
    if (findLabel(s, label.name) >= 0)
        e.scriptError(sj("エラー"), sj("ラベル*") + label.name + sj("の多重定義です。"));
    // The message has always said 5000, while the table holds 10000.
    if (s.labels.size() >= static_cast<size_t>(ScriptStore::kMaxLabels))
        e.scriptError(sj("エラー"), sj("ラベルが5000を超えました。"));
    const ScriptPos pos = label.pos;
    addLabel(s, std::move(label));
    return pos;
}

}  // namespace

ScriptPos labelScanEnd(const ScriptStore& s) {
    const void* nul = std::memchr(s.data(), '\0', s.image.size());
    return nul ? static_cast<ScriptPos>(static_cast<const char*>(nul) - s.data())
               : static_cast<ScriptPos>(s.image.size());
}

// A '*' begins a label line when only blanks stand between it and the line
// feed before it, or `from` (where the scan stands at the start of a line).
// Searching for the stars skips the lines of text and commands in one pass.
ScriptPos nextLabelLine(const ScriptStore& s, ScriptPos from, ScriptPos stop) {
    const char* d = s.data();
    for (ScriptPos at = from; at < stop;) {
        const void* star = std::memchr(d + at, '*', static_cast<size_t>(stop - at));
        if (!star) return -1;
        const ScriptPos q = static_cast<ScriptPos>(static_cast<const char*>(star) - d);
        ScriptPos before = q - 1;
        while (before >= from && (d[before] == ' ' || d[before] == '\t')) --before;
        if (before < from || d[before] == '\n') return q;
        at = q + 1;
    }
    return -1;
}

Label readLabelAt(Engine& e, ScriptPos star) {
    Reader& r = e.reader;
    r.pos = star + 1;
    std::string name = r.identifier();  // also skips the blanks after the name
    // The read position stays on the line: errors about the label name it.
    return Label{r.peek() == '\n' ? r.pos + 1 : r.pos, std::move(name)};
}

void buildLabelTable(Engine& e) {
    ScriptStore& s = e.script;
    clearLabels(s);
    e.interp.statementCache.clear();  // a new script: no position means what it meant
    const ScriptPos stop = labelScanEnd(s);
    for (ScriptPos p = nextLabelLine(s, 0, stop); p >= 0; p = nextLabelLine(s, addLabelAt(e, p), stop)) {
    }
    e.reader.pos = 0;
}

void jumpToLabel(Engine& e, std::string_view name) {
    int index = findLabel(e.script, lowerAsciiBytes(name));
    if (index < 0) e.scriptError(sj("ラベルエラー"), sj("ラベル*") + std::string(name) + sj("は存在しません"));
    e.reader.pos = e.script.labels[index].pos;
    e.persist.labelLog.add(name);
}

}  // namespace vm

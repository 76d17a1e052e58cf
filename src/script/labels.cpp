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

// The line feed (or the scan's end) that ends the line through p.
ScriptPos lineEnd(const ScriptStore& s, ScriptPos p, ScriptPos stop) {
    const void* lf = std::memchr(s.data() + p, '\n', static_cast<size_t>(stop - p));
    return lf ? static_cast<ScriptPos>(static_cast<const char*>(lf) - s.data()) : stop;
}

}  // namespace

ScriptPos labelScanEnd(const ScriptStore& s) {
    const void* nul = std::memchr(s.data(), '\0', s.image.size());
    return nul ? static_cast<ScriptPos>(static_cast<const char*>(nul) - s.data())
               : static_cast<ScriptPos>(s.image.size());
}

ScriptPos nextLabelLine(const ScriptStore& s, ScriptPos p, ScriptPos stop) {
    while (p < stop) {
        const unsigned char c = s.at(p);
        if (c == '*') return p;
        if (c == '\t' || c == '\n' || c == ' ') {
            ++p;
        } else {
            p = lineEnd(s, p, stop);
        }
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

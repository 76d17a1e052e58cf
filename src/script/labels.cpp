#include "script/labels.h"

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
    s.labels.push_back(std::move(label));
    return s.labels.back().pos;
}

}  // namespace

ScriptPos nextLabelLine(const ScriptStore& s, ScriptPos p) {
    while (true) {
        unsigned char c = s.at(p);
        if (c == '\0') return -1;
        if (c == '*') return p;
        if (c == '\t' || c == '\n' || c == ' ') {
            ++p;
        } else {
            while (s.at(p) != '\n' && s.at(p) != '\0') ++p;
        }
    }
}

Label readLabelAt(Engine& e, ScriptPos star) {
    Reader& r = e.reader;
    r.pos = star + 1;
    std::string name = r.identifier();  // also skips the blanks after the name
    // The read position stays on the line: errors about the label name it.
    return Label{r.peek() == '\n' ? r.pos + 1 : r.pos, std::move(name)};
}

void buildLabelTable(Engine& e) {
    e.script.labels.clear();
    for (ScriptPos p = nextLabelLine(e.script, 0); p >= 0; p = nextLabelLine(e.script, addLabelAt(e, p))) {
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

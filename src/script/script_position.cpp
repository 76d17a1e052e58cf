// Translating a script position into a file number and line.
#include "script/script_store.h"

namespace vm {

ScriptLocation locate(const ScriptStore& store, ScriptPos pos) {
    if (pos > store.length()) pos = store.length();
    int file = 0, count = 0, base = 0;
    for (ScriptPos j = 0; j < pos; ++j) {
        // Single-file scripts keep the initial table; the file index then
        // stays below 99 and never runs past the table.
        if (file < 99 && j > store.fileEnd[file]) {
            ++file;
            base = count;
        }
        if (store.image[j] == '\n') ++count;
    }
    return ScriptLocation{file, count - base + 1};
}

int findLabel(const ScriptStore& store, std::string_view lowerName) {
    auto it = store.labelIndex.find(lowerName);
    return it == store.labelIndex.end() ? -1 : it->second;
}

void addLabel(ScriptStore& store, Label label) {
    store.labelIndex.emplace(label.name, static_cast<int>(store.labels.size()));
    store.labels.push_back(std::move(label));
}

void clearLabels(ScriptStore& store) {
    store.labels.clear();
    store.labelIndex.clear();
}

}  // namespace vm

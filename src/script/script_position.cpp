// Translating a script position into a file number and line.
#include "script/script_store.h"

namespace vm {

ScriptLocation LocationWalker::advanceTo(ScriptPos pos) {
    if (pos > store_.length()) pos = store_.length();
    for (; j_ < pos; ++j_) {
        // Single-file scripts keep the initial table; the file index then
        // stays below 99 and never runs past the table.
        if (file_ < 99 && j_ > store_.fileEnd[file_]) {
            ++file_;
            base_ = count_;
        }
        if (store_.image[j_] == '\n') ++count_;
    }
    return ScriptLocation{file_, count_ - base_ + 1};
}

ScriptLocation locate(const ScriptStore& store, ScriptPos pos) { return LocationWalker(store).advanceTo(pos); }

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

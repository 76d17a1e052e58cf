// The checks made after the walk: label references, labels nothing reaches,
// `return` outside subroutines, `for` without `next`, user commands.
#include <deque>

#include "linter.h"
#include "platform/common/sjis.h"

namespace vm::lint {

void Linter::checkLoops() {
    // A for that no next removed during the walk is reported where it began.
    for (ScriptPos at : openFors_) error(at, "for without next");
}

void Linter::referenceUserCommandLabels() {
    // A user command made by defsub counts as a call of the label with its name, from no block
    // (-1), so that label becomes referenced and a subroutine root.
    for (const auto& [name, at] : defsubAt_) refs_.push_back(LabelRef{name, at, RefKind::Call, -1});
}

void Linter::checkReferences() {
    referenced_.assign(labels_.size(), false);
    // *define and *start are entered by the engine, so they count as referenced even though no
    // statement names them.
    for (const char* root : {"define", "start"}) {
        auto it = labelIndex_.find(root);
        if (it != labelIndex_.end()) referenced_[it->second] = true;
    }
    for (const LabelRef& ref : refs_) {
        auto it = labelIndex_.find(ref.name);
        if (it == labelIndex_.end()) {
            error(ref.at, "label *" + sjisToUtf8(ref.name) + " does not exist");
            continue;
        }
        referenced_[it->second] = true;
        // Calls become subroutine entry points; a jump adds an edge only when it was made inside a
        // block (fromBlock >= 0).
        if (ref.kind == RefKind::Call) {
            callRoots_.push_back(it->second);
        } else if (ref.fromBlock >= 0) {
            blocks_[ref.fromBlock].jumps.push_back(it->second);
        }
    }
}

void Linter::checkReachability() {
    for (size_t k = 0; k < labels_.size(); ++k) {
        // Referenced labels are skipped, and so are later duplicates, because labelIndex_ keeps
        // the first definition of a name.
        if (referenced_[k] || labelIndex_[labels_[k].name] != static_cast<int>(k)) continue;
        // A label is also reached when the block before it does not end flow; the first label can
        // never be reached that way.
        bool fallsIn = k > 0 && !blocks_[k - 1].endsFlow;
        if (!fallsIn) warning(labelStars_[k], "label *" + sjisToUtf8(labels_[k].name) + " is never reached");
    }
}

void Linter::checkReturns() {
    // Blocks a subroutine can run through: from every label entered as one,
    // by falling through and by jumps.
    std::vector<bool> inRoutine(labels_.size(), false);
    // A breadth-first walk from every call root, following fall-through into the next block and
    // each recorded jump.
    std::deque<int> todo(callRoots_.begin(), callRoots_.end());
    while (!todo.empty()) {
        int k = todo.front();
        todo.pop_front();
        if (inRoutine[k]) continue;
        inRoutine[k] = true;
        const Block& b = blocks_[k];
        if (!b.endsFlow && k + 1 < static_cast<int>(labels_.size())) todo.push_back(k + 1);
        todo.insert(todo.end(), b.jumps.begin(), b.jumps.end());
    }
    for (size_t i = 0; i < returns_.size(); ++i) {
        int k = returnBlocks_[i];
        // A return from before any label (block -1) or from a block no subroutine runs through is
        // warned.
        if (k < 0 || !inRoutine[k]) warning(returns_[i], "return outside any subroutine that gosub reaches");
    }
}

}  // namespace vm::lint

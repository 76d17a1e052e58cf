#include "interp/statement_cache.h"

namespace vm {

const StatementCache::Entry* StatementCache::find(ScriptPos pos, bool definePhase, size_t userCommands) {
    if (userCommands != userCommands_) {
        clear();
        userCommands_ = userCommands;
        return nullptr;
    }
    if (slots_.empty()) return nullptr;
    const Entry& entry = slots_[slotOf(pos)];
    return entry.pos == pos && entry.definePhase == definePhase ? &entry : nullptr;
}

void StatementCache::store(const Entry& entry) {
    if (slots_.empty()) slots_.resize(kSlots);
    slots_[slotOf(entry.pos)] = entry;
}

void StatementCache::forget(ScriptPos begin, ScriptPos end) {
    if (slots_.empty()) return;
    for (ScriptPos p = begin; p < end; ++p)
        if (slots_[slotOf(p)].pos == p) slots_[slotOf(p)] = Entry{};
}

void StatementCache::clear() { slots_.clear(); }

}  // namespace vm

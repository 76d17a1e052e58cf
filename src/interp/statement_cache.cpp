/*
 * Fills and clears StatementCache's 4096 slots, which are allocated on the first store; positions
 * 4096 apart share one slot, so storing one evicts the other.
 */
#include "interp/statement_cache.h"

namespace vm {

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
